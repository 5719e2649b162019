#include "script/binding/ObjectTables.h"

#include "engine/log/Console.h"
#include "script/runtime/Protected.h"

namespace tarn::script {

void PushStateObjects(lua_State* L) {
    // Read raw: a metamethod a script gave these tables must not run (and
    // perhaps fail) in the middle of native code.
    PushKey(L, Key::Refs);
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (!lua_istable(L, -1))
        return;  // leaves what is there instead
    lua_pushnumber(L, CurrentStateKey());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

bool InsideLuaCall(lua_State* L) {
    lua_Debug call;
    return lua_getstack(L, 0, &call) != 0;
}

void WarnNoStateTable() {
    ConsoleWriteText("errrrr\n");
}

void WarnNoClassTable(const std::string& className) {
    Console::GetInstance(true).PrintLine("No table " + className);
}

void WarnNullObject() {
    Console::GetInstance(true).PrintLine("[LUA] on RegisterObject, null reference.");
}

int RaiseNoStateTable(lua_State* L) {
    RaiseAfterCall(kNoStateTableError);
    return RaiseErrorAfterCall(L);
}

bool PushStateTableOrNil(lua_State* L, int base, bool raise) {
    PushStateObjects(L);
    if (lua_istable(L, base + 1))
        return true;
    if (raise)
        RaiseAfterCall(kNoStateTableError);
    else
        WarnNoStateTable();
    lua_settop(L, base);
    lua_pushnil(L);
    return false;
}

int PushObjectMetatable(lua_State* L, const std::string& className, bool pushClass, int base) {
    if (!pushClass && base >= 1 && lua_istable(L, 1))
        return 1;
    // The global of the class's name, as scripts left it: a table put there
    // in place of the class (one derived from it, say) is the class of the
    // objects handed over from now on. Read raw, so that a script's
    // metatable on the globals never runs inside native code.
    lua_pushstring(L, className.c_str());
    lua_rawget(L, LUA_GLOBALSINDEX);
    if (lua_istable(L, -1))
        return lua_gettop(L);
    lua_pop(L, 1);
    // Anything else there (a number, a text, nil) would leave the object
    // without methods, or fail: the class's own table serves instead.
    if (PushClassTable(L, className))
        return lua_gettop(L);
    WarnNoClassTable(className);
    return 0;
}

namespace {
// Marks the metatable that gives a state table its weak side table.
const char kWeakBookingKey = 0;

// Pushes the weak side table of the state table (made when `make` is set
// and the state table has no metatable yet); pushes nothing and answers
// false when there is none, or the metatable is a script's own.
bool PushWeakBookings(lua_State* L, int stateTable, bool make) {
    if (lua_getmetatable(L, stateTable)) {
        lua_pushlightuserdata(L, const_cast<char*>(&kWeakBookingKey));
        lua_rawget(L, -2);
        const bool ours = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        if (ours) {
            RawGetKey(L, -1, Key::Index);
            lua_remove(L, -2);
            if (lua_istable(L, -1))
                return true;
        }
        lua_pop(L, 1);
        return false;
    }
    if (!make)
        return false;
    lua_createtable(L, 0, 2);  // the state table's metatable
    lua_pushlightuserdata(L, const_cast<char*>(&kWeakBookingKey));
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_newtable(L);  // the side table
    lua_createtable(L, 0, 1);
    lua_pushstring(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    PushKey(L, Key::Index);
    lua_pushvalue(L, -2);
    lua_rawset(L, -4);
    lua_pushvalue(L, -2);
    lua_setmetatable(L, stateTable);
    lua_remove(L, -2);
    return true;
}
}  // namespace

void PrepareBooking(lua_State* L, int stateTable, bool weak) {
    if (weak && PushWeakBookings(L, stateTable, true))
        lua_pop(L, 1);
}

void BookObjectTable(lua_State* L, int stateTable, lua_Number id, int table, bool weak) {
    const bool side = PushWeakBookings(L, stateTable, weak);
    if (side) {
        lua_pushnumber(L, id);
        if (weak)
            lua_pushvalue(L, table);
        else
            lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
    lua_pushnumber(L, id);
    if (weak && side)
        lua_pushnil(L);
    else
        lua_pushvalue(L, table);
    lua_rawset(L, stateTable);
}

void UnbookObjectTable(lua_State* L, int stateTable, lua_Number id) {
    lua_pushnumber(L, id);
    lua_pushnil(L);
    lua_rawset(L, stateTable);
    if (PushWeakBookings(L, stateTable, false)) {
        lua_pushnumber(L, id);
        lua_pushnil(L);
        lua_rawset(L, -3);
        lua_pop(L, 1);
    }
}

void PushBookedValue(lua_State* L, int stateTable, lua_Number id) {
    lua_pushnumber(L, id);
    lua_rawget(L, stateTable);
    if (!lua_isnil(L, -1) || !PushWeakBookings(L, stateTable, false))
        return;
    lua_remove(L, -2);
    lua_pushnumber(L, id);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

namespace {
// Registry key of the table of class tables, by class name.
const char kClassTablesKey = 0;
}  // namespace

void KeepClassTable(lua_State* L, const std::string& className, int index) {
    const int at = index < 0 ? lua_gettop(L) + index + 1 : index;
    lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushstring(L, className.c_str());
    lua_pushvalue(L, at);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool PushClassTable(lua_State* L, const std::string& className) {
    lua_pushlightuserdata(L, const_cast<char*>(&kClassTablesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) {
        lua_pushstring(L, className.c_str());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (lua_istable(L, -1))
            return true;
    }
    lua_pop(L, 1);
    return false;
}

}  // namespace tarn::script
