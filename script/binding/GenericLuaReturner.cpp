/*
 * Pushes native points, rectangles, 3D points, colours and point lists to Lua, each as one new
 * table of number fields. The list returner nests one point table per element. A type without a
 * returner logs the script position and a warning, then pushes nil, so the stack still grows by
 * exactly one.
 */
#include "script/binding/GenericLuaReturner.h"

#include "engine/log/Console.h"
#include "script/binding/LuaBase.h"

namespace {

// A new table with the given number fields, set in the order given.
template <size_t N>
void PushNumberTable(lua_State* L, const char* const (&keys)[N], const double (&values)[N]) {
    // Only a hash part is sized, for N named fields; no array part is needed.
    lua_createtable(L, 0, static_cast<int>(N));
    for (size_t i = 0; i < N; ++i) {
        lua_pushnumber(L, values[i]);
        // The number sits on top, so the table is at -2; setfield pops the number and leaves the
        // table on top for the next field.
        lua_setfield(L, -2, keys[i]);
    }
}

}  // namespace

void tarn::script::ReturnUndefined(lua_State* L, const std::string& typeName) {
    LuaBase::PrintWhere(L);
    PrintTaggedF("GenericLuaReturner::Ret", "[GenericLuaReturner]Undefined type called %s.", typeName);
    // Nil keeps the one-pushed-value rule for callers.
    lua_pushnil(L);
}

void GenericLuaReturner<GenericPoint<float>>::Ret(lua_State* L, const GenericPoint<float>& value) {
    PushNumberTable(L, {"x", "y"}, {value.x, value.y});
}

void GenericLuaReturner<GenericRect<float>>::Ret(lua_State* L, const GenericRect<float>& value) {
    PushNumberTable(L, {"x", "y", "w", "h"}, {value.x, value.y, value.w, value.h});
}

void GenericLuaReturner<GenericPoint3<float>>::Ret(lua_State* L, const GenericPoint3<float>& value) {
    PushNumberTable(L, {"x", "y", "z"}, {value.x, value.y, value.z});
}

void GenericLuaReturner<SDL_Color>::Ret(lua_State* L, const SDL_Color& value) {
    PushNumberTable(L, {"r", "g", "b", "a"}, {double(value.r), double(value.g), double(value.b), double(value.a)});
}

void GenericLuaReturner<std::vector<GenericPoint3<float>>>::Ret(lua_State* L,
                                                                const std::vector<GenericPoint3<float>>& value) {
    lua_createtable(L, static_cast<int>(value.size()), 0);
    for (size_t i = 0; i < value.size(); ++i) {
        GenericLuaReturner<GenericPoint3<float>>::Ret(L, value[i]);
        // The inner Ret left the point table on top, with the list at -2. Element i goes to Lua
        // index i + 1, so three points land at 1, 2 and 3.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
}
