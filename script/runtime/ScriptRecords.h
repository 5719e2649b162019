#pragma once
// The process-wide records that the Lua runtime, the native callers of Lua
// and the binding templates share.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A bound native function as Lua reaches it: takes the state, answers the
// number of values it left for Lua.
using LuaCallable = std::function<int(lua_State*)>;

// The one Lua state every binding and caller uses; null before start-up and
// after close.
lua_State*& SharedLuaState();

// The Lua name of the bound function (or of the Lua function that native
// code calls) running now; "?" until the first call. Warnings and error
// lines name it.
const std::string& CurrentFunctionName();
// Copies the name in.
void SetCurrentFunctionName(std::string_view name);
// Points at a name that outlives every call that can read it (a bound
// function's own name, freed only when Lua closes): every bound call sets
// the name, so this keeps that to one store.
inline const std::string*& CurrentFunctionNameSlot() {
    static const std::string* slot = nullptr;
    return slot;
}
inline void PointCurrentFunctionName(const std::string& lastingName) {
    CurrentFunctionNameSlot() = &lastingName;
}

// Owns every callable a registration made; freed when Lua closes, before
// the state itself goes.
std::vector<std::unique_ptr<LuaCallable>>& ClosureList();

// One routine per registered class that deletes the objects scripts still
// own; run once when Lua closes.
std::vector<std::function<void()>>& ClassCleanupList();
