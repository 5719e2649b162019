#include "script/binding/Registration.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/log/Console.h"
#include "script/binding/FieldCache.h"
#include "script/runtime/LuaManager.h"
#include "script/runtime/Protected.h"

namespace tarn::script {

size_t KeepCallable(std::unique_ptr<LuaCallable> callable) {
    ClosureList().push_back(std::move(callable));
    return ClosureList().size() - 1;
}

void PushClosureAt(lua_State* L, size_t slot, lua_CFunction dispatcher) {
    // The closure keeps the callable's place in the list, not its address:
    // once Lua's close has let the callables go, a closure that still runs
    // (a collector during the state's own close) finds nothing to call.
    auto* cell = static_cast<size_t*>(lua_newuserdata(L, sizeof(size_t)));
    *cell = slot;
    lua_pushcclosure(L, dispatcher, 1);
}

namespace {

constexpr int kMostRegistrationTries = 16;

// Runs the body protected, again after a failure (logged); `table`, a
// stack index, is handed to the body as its index 1 (0: nothing is). What
// the body pushes is dropped. False when every attempt failed.
bool RunRegistration(lua_State* L, const ProtectedBody& body, int table = 0) {
    const int top = lua_gettop(L);
    for (int tries = 1; tries <= kMostRegistrationTries; ++tries) {
        if (table != 0)
            lua_pushvalue(L, table);
        const bool done = Protect(L, body, table != 0 ? 1 : 0);
        if (!done)
            LuaManager::ReportErrorValue(L, -1);
        lua_settop(L, top);
        if (done)
            return true;
    }
    Console::GetInstance(true).PrintLine("[Registration] gave up after " + std::to_string(kMostRegistrationTries) +
                                         " failed attempts");
    return false;
}

// Runs `fill` in a registration with the global table `tableName` on top
// of the stack; "No table" is logged when there is no such table.
template <typename Fill>
void FillGlobalTable(const std::string& tableName, const Fill& fill) {
    bool found = true;
    auto body = [&](lua_State* L) {
        lua_getfield(L, LUA_GLOBALSINDEX, tableName.c_str());
        found = lua_istable(L, -1);
        if (found)
            fill(L);
    };
    RunRegistration(SharedLuaState(), body);
    if (!found)
        Console::GetInstance(true).PrintLine("No table " + tableName);
}

}  // namespace

void StoreClosure(lua_State* L, int table, const std::string& name, size_t slot, lua_CFunction dispatcher) {
    auto store = [&](lua_State* L) {
        PushClosureAt(L, slot, dispatcher);
        lua_setfield(L, 1, name.c_str());
    };
    RunRegistration(L, store, table < 0 && table > LUA_REGISTRYINDEX ? lua_gettop(L) + table + 1 : table);
}

void StoreClosureInGlobalTable(const std::string& tableName, const std::string& name, size_t slot,
                               lua_CFunction dispatcher) {
    FillGlobalTable(tableName, [&](lua_State* L) {
        PushClosureAt(L, slot, dispatcher);
        lua_setfield(L, -2, name.c_str());
    });
}

void StoreGlobalClosure(const std::string& name, size_t slot, lua_CFunction dispatcher) {
    auto store = [&](lua_State* L) {
        PushClosureAt(L, slot, dispatcher);
        lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
    };
    RunRegistration(SharedLuaState(), store);
}

void StoreMemberClosure(const std::string& className, const std::string& name, size_t slot) {
    bool found = true;
    auto store = [&](lua_State* L) {
        found = PushClassTable(L, className);
        if (!found)
            return;
        PushClosureAt(L, slot, LuaCaller::Base);
        lua_setfield(L, -2, name.c_str());
    };
    RunRegistration(SharedLuaState(), store);
    if (!found)
        WarnNoClassTable(className);
}

namespace {
// A class constructor lives as long as the process: its closure holds it.
int CallConstructor(lua_State* L) {
    auto* const* cell = static_cast<LuaCallable* const*>(lua_touserdata(L, lua_upvalueindex(1)));
    const int results = RunCallable(**cell, L);
    // A factory may change objects scripts read fields of (a pool slot
    // taken over, for one).
    InvalidateFieldCaches(L);
    return FinishNativeCall(L, results);
}
}  // namespace

void TellCollectorOfNewObject(int kilobytes) {
    detail::collectorDebtKilobytes = kilobytes;
}

void TellCollectorOfGrowth(int kilobytes) {
    if (kilobytes > 0)
        detail::collectorDebtKilobytes = static_cast<int>(
            std::min<int64_t>(int64_t{detail::collectorDebtKilobytes} + kilobytes, std::numeric_limits<int>::max()));
}

void PayCollectorDebt(lua_State* L) {
    const int kilobytes = detail::collectorDebtKilobytes;
    if (kilobytes <= 0)
        return;
    detail::collectorDebtKilobytes = 0;
    auto step = [kilobytes](lua_State* L) { lua_gc(L, LUA_GCSTEP, kilobytes); };
    if (!Protect(L, step))
        KeepErrorForCallEnd(L);
}

std::vector<RegisteredClass>& RegisteredClasses() {
    static std::vector<RegisteredClass> classes;
    return classes;
}

void MakeClassTable(const std::string& className, LuaCallable* constructor, lua_CFunction gc, size_t collectorSlot,
                    lua_CFunction destroy) {
    auto make = [&](lua_State* L) {
        lua_newtable(L);
        const int classTable = lua_gettop(L);
        lua_pushvalue(L, classTable);
        lua_setfield(L, LUA_GLOBALSINDEX, className.c_str());
        KeepClassTable(L, className, classTable);

        lua_newtable(L);  // the class table's own metatable
        auto** cell = static_cast<LuaCallable**>(lua_newuserdata(L, sizeof(LuaCallable*)));
        *cell = constructor;
        lua_pushcclosure(L, CallConstructor, 1);
        lua_setfield(L, -2, "__call");
        lua_setmetatable(L, classTable);

        luaL_newmetatable(L, className.c_str());
        lua_pushvalue(L, classTable);
        lua_setfield(L, -2, "__metatable");
        lua_pushvalue(L, classTable);
        lua_setfield(L, -2, "__index");
        lua_pop(L, 1);

        if (gc) {
            if (collectorSlot != kNoSlot)
                PushClosureAt(L, collectorSlot, LuaCaller::Base);
            else
                lua_pushcfunction(L, gc);
            lua_setfield(L, classTable, "__gc");
        }
        if (destroy) {
            lua_pushcfunction(L, destroy);
            lua_setfield(L, classTable, "destroy");
        }
    };
    RunRegistration(SharedLuaState(), make);
}

}  // namespace tarn::script

void CreateGlobalTable(const std::string& name) {
    auto make = [&name](lua_State* L) {
        lua_createtable(L, 0, 0);
        lua_setfield(L, LUA_GLOBALSINDEX, name.c_str());
    };
    tarn::script::RunRegistration(SharedLuaState(), make);
}

void RegisterTableConstant(const std::string& table, const std::string& name, int32_t value) {
    tarn::script::FillGlobalTable(table, [&](lua_State* L) {
        lua_pushstring(L, name.c_str());
        lua_pushnumber(L, static_cast<lua_Number>(value));
        lua_settable(L, -3);
    });
}
