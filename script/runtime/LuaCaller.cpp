/*
 * Converts native values and call outcomes for the callers declared in LuaCaller.h: points and
 * rects become tables, a protected call's single result becomes a result code, and script files
 * load inside a protected call, so a loading error is logged instead of raised.
 */
#include "script/runtime/LuaCaller.h"

#include "engine/core/Game.h"
#include "engine/log/Console.h"
#include "script/runtime/Protected.h"
#include "script/runtime/ScriptFile.h"

void PushLuaArg(lua_State* L, const GenericPoint<float>& value) {
    // Sized for its two fields up front; each lua_setfield pops the number into the table at -2,
    // so only the table stays pushed.
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, static_cast<lua_Number>(value.x));
    lua_setfield(L, -2, "x");
    lua_pushnumber(L, static_cast<lua_Number>(value.y));
    lua_setfield(L, -2, "y");
}

void PushLuaArg(lua_State* L, const GenericRect<float>& value) {
    lua_createtable(L, 0, 4);
    const float parts[] = {value.x, value.y, value.w, value.h};
    const char* names[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        lua_pushnumber(L, static_cast<lua_Number>(parts[i]));
        lua_setfield(L, -2, names[i]);
    }
}

namespace tarn::script {

int CodedCall(const LuaManager::Pusher& push) {
    switch (LuaManager::Call(push, 1)) {
    case LuaManager::Outcome::NotCalled: return -1;
    case LuaManager::Outcome::Failed: return -2;
    case LuaManager::Outcome::Called: break;
    }
    lua_State* L = SharedLuaState();
    // -3 is kept only for a nil result; false gives 0 and any other value gives 1.
    int code = -3;
    if (!lua_isnil(L, -1))
        code = lua_toboolean(L, -1) ? 1 : 0;
    // Pops the one result Call left, so the stack is as before.
    lua_pop(L, 1);
    return code;
}

lua_Number CurrentStateKey() {
    return static_cast<lua_Number>(StateIdentity(Game::GetCurrentState()));
}

}  // namespace tarn::script

bool LuaCaller::LoadFile(const std::string& path) {
    lua_State* L = SharedLuaState();
    if (!L)
        return false;
    // Loading makes strings in Lua: protected, as this frame holds the path.
    int status = 0;
    auto load = [&path, &status](lua_State* L) { status = tarn::script::LoadScriptFile(L, path); };
    const bool ran = tarn::script::Protect(L, load);
    if (ran && status == 0)
        return true;
    // Both failure paths leave exactly one error value on top, which is popped below.
    if (!ran)
        LuaManager::ReportErrorValue(L, -1);
    else if (const char* message = lua_tostring(L, -1))
        PrintTaggedF("LuaCaller::LoadFile", "[Lua error]: %s", message);
    lua_pop(L, 1);
    return false;
}
