#include "script/runtime/ScriptRecords.h"

lua_State*& SharedLuaState() {
    static lua_State* state = nullptr;
    return state;
}

std::string& CurrentFunctionName() {
    static std::string name = "?";
    return name;
}

std::vector<std::unique_ptr<LuaCallable>>& ClosureList() {
    static std::vector<std::unique_ptr<LuaCallable>> list;
    return list;
}

std::vector<std::function<void()>>& ClassCleanupList() {
    static std::vector<std::function<void()>> list;
    return list;
}
