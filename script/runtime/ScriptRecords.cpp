#include "script/runtime/ScriptRecords.h"

lua_State*& SharedLuaState() {
    static lua_State* state = nullptr;
    return state;
}

namespace {
std::string& CopiedFunctionName() {
    static std::string name = "?";
    return name;
}
}  // namespace

const std::string& CurrentFunctionName() {
    const std::string* pointed = CurrentFunctionNameSlot();
    return pointed ? *pointed : CopiedFunctionName();
}

void SetCurrentFunctionName(std::string_view name) {
    CopiedFunctionName().assign(name);
    CurrentFunctionNameSlot() = &CopiedFunctionName();
}

std::vector<std::unique_ptr<LuaCallable>>& ClosureList() {
    static std::vector<std::unique_ptr<LuaCallable>> list;
    return list;
}

std::vector<std::function<void()>>& ClassCleanupList() {
    static std::vector<std::function<void()>> list;
    return list;
}
