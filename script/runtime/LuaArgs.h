#pragma once
// Pushing native values as the trailing arguments of a call into Lua. Each
// overload pushes exactly one value; other subsystems add overloads for
// their own types (object tables) next to those types.
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"

// An object's or state's identity as scripts see it: its address as a number.
inline lua_Number AddressNumber(const void* pointer) {
    return static_cast<lua_Number>(reinterpret_cast<intptr_t>(pointer));
}

inline void PushLuaArg(lua_State* L, int32_t value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
}
inline void PushLuaArg(lua_State* L, int64_t value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
}
inline void PushLuaArg(lua_State* L, float value) {
    lua_pushnumber(L, static_cast<lua_Number>(value));
}
inline void PushLuaArg(lua_State* L, double value) {
    lua_pushnumber(L, value);
}
inline void PushLuaArg(lua_State* L, bool value) {
    lua_pushboolean(L, value ? 1 : 0);
}
inline void PushLuaArg(lua_State* L, const std::string& value) {
    lua_pushstring(L, value.c_str());
}
inline void PushLuaArg(lua_State* L, const char* value) {
    lua_pushstring(L, value);
}
void PushLuaArg(lua_State* L, const GenericPoint<float>& value);
// A table with the number fields "x", "y", "w" and "h".
void PushLuaArg(lua_State* L, const GenericRect<float>& value);
// Objects are pushed as their object tables by overloads of their own (see
// objects/binding/GameObjectTables.h); without one in sight a pointer must
// not fall through to the flag overload.
template <typename T>
void PushLuaArg(lua_State* L, T* object) = delete;

// Arguments pushed as plain values, making nothing in Lua.
template <typename T>
struct IsPlainLuaArg : std::is_arithmetic<T> {};

// Pushes the values in order and answers how many were pushed.
template <typename... Args>
int PushLuaArgs([[maybe_unused]] lua_State* L, const Args&... args) {
    (PushLuaArg(L, args), ...);
    return static_cast<int>(sizeof...(Args));
}
