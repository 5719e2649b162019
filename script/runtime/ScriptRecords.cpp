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

// The two lists are never destroyed: Lua's close reads them, and a program
// ended by exit() in the middle of a frame closes Lua from the process's
// exit-time clean-up, after statics made later than the lists are gone.
std::vector<std::unique_ptr<LuaCallable>>& ClosureList() {
    static auto& list = *new std::vector<std::unique_ptr<LuaCallable>>();
    return list;
}

std::vector<std::function<void()>>& ClassCleanupList() {
    static auto& list = *new std::vector<std::function<void()>>();
    return list;
}
