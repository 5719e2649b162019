#pragma once
// Pushing native results to Lua: each returner pushes exactly one value.
#include <SDL.h>
#include <lua.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "script/binding/TypeName.h"

namespace tarn::script {
// A type without a returner of its own: the position line, a warning
// naming the type, and nil.
void ReturnUndefined(lua_State* L, const std::string& typeName);
}  // namespace tarn::script

template <typename T, typename Enable = void>
struct GenericLuaReturner {
    static_assert(!std::is_pointer_v<T>, "object pointers are pushed by their own returner");
    static void Ret(lua_State* L, const T&) { tarn::script::ReturnUndefined(L, tarn::script::TypeName<T>()); }
};

// Every integer width, and enumerations, as a number.
template <typename T>
struct GenericLuaReturner<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
    static void Ret(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <typename T>
struct GenericLuaReturner<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Ret(lua_State* L, T value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};

template <>
struct GenericLuaReturner<bool> {
    static void Ret(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
};

// Texts up to their first zero byte.
template <>
struct GenericLuaReturner<std::string> {
    static void Ret(lua_State* L, const std::string& value) { lua_pushstring(L, value.c_str()); }
};
template <>
struct GenericLuaReturner<const char*> {
    static void Ret(lua_State* L, const char* value) { lua_pushstring(L, value); }
};

template <>
struct GenericLuaReturner<GenericPoint<float>> {
    static void Ret(lua_State* L, const GenericPoint<float>& value);
};
template <>
struct GenericLuaReturner<GenericRect<float>> {
    static void Ret(lua_State* L, const GenericRect<float>& value);
};
template <>
struct GenericLuaReturner<GenericPoint3<float>> {
    static void Ret(lua_State* L, const GenericPoint3<float>& value);
};
template <>
struct GenericLuaReturner<SDL_Color> {
    static void Ret(lua_State* L, const SDL_Color& value);
};
template <>
struct GenericLuaReturner<std::vector<GenericPoint3<float>>> {
    static void Ret(lua_State* L, const std::vector<GenericPoint3<float>>& value);
};

// A result that may be missing: the value, or nil.
template <typename T>
struct GenericLuaReturner<std::optional<T>> {
    static void Ret(lua_State* L, const std::optional<T>& value) {
        if (value)
            GenericLuaReturner<T>::Ret(L, *value);
        else
            lua_pushnil(L);
    }
};
