/*
 * Logs field accesses on null objects and makes each shared metatable once per Lua state, keyed in
 * its registry by an address.
 */
#include "script/binding/FieldAccess.h"

namespace tarn::script {

void WarnNullField(const std::string& tag, const char* pattern, const std::string& name) {
    PrintTagged(tag.c_str(), Format(pattern, name));
}

void PushSharedMetatable(lua_State* L, const char* key, lua_CFunction index, lua_CFunction newindex) {
    lua_pushlightuserdata(L, const_cast<char*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Made earlier in this Lua state: left on top as is.
    if (lua_istable(L, -1))
        return;
    lua_pop(L, 1);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, index);
    lua_setfield(L, -2, "__index");
    if (newindex) {
        lua_pushcfunction(L, newindex);
        lua_setfield(L, -2, "__newindex");
    }
    lua_pushlightuserdata(L, const_cast<char*>(key));
    // A copy is stored, leaving the table on top.
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

}  // namespace tarn::script
