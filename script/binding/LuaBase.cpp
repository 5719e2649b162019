#include "script/binding/LuaBase.h"

#include "engine/log/Console.h"
#include "script/runtime/ScriptRecords.h"

#include <cstdio>

namespace tarn::script {

std::string NumberText(lua_Number number) {
    // As Lua writes a number (LUA_NUMBER_FMT), without asking Lua to: that
    // would make a string in Lua.
    char text[LUAI_MAXNUMBER2STR];
    std::snprintf(text, sizeof(text), LUA_NUMBER_FMT, number);
    return text;
}

void WarnNil(lua_State* L, int slot, bool where) {
    if (where)
        LuaBase::PrintWhere(L);
    Console::Printf("[LuaBase][Warning]Argument %d is nil on %s", slot, CurrentFunctionName());
}

void WarnAt(lua_State* L, const char* pattern, int slot, bool where) {
    if (where)
        LuaBase::PrintWhere(L);
    Console::Printf(pattern, slot);
}

bool RawNumberField(lua_State* L, int slot, Key key, double& out) {
    RawGetKey(L, slot, key);
    const int type = lua_type(L, -1);
    if (type != LUA_TNIL)
        out = lua_tonumber(L, -1);  // a value that is no number reads 0
    lua_pop(L, 1);
    return type != LUA_TNIL;
}

ObjectTableView ViewObjectTable(lua_State* L, int slot) {
    ObjectTableView view;
    view.isTable = true;
    RawGetKey(L, slot, Key::Self);
    if (lua_type(L, -1) != LUA_TNIL) {
        // Only a handle of ours holds an object; any other userdata (a
        // script can make some) is a "__self" without one.
        const int type = lua_type(L, -1);
        const SelfHandle* handle = HandleAt(L, -1);
        view.pointer = handle ? handle->object : nullptr;
        view.isHandle = handle != nullptr;
        view.hasSelf = type == LUA_TUSERDATA || type == LUA_TLIGHTUSERDATA;
        // A handle whose object is gone is still a "__self": the reader
        // gives its default without a word.
        if (!view.hasSelf)
            ConsoleWriteText("No obj\n");
    }
    lua_pop(L, 1);
    RawGetKey(L, slot, Key::Type);
    if (lua_type(L, -1) == LUA_TSTRING) {
        view.type = lua_tostring(L, -1);
        view.hasType = true;
    }
    lua_pop(L, 1);
    return view;
}

void WarnUndefinedType(lua_State* L, const std::string& typeName) {
    LuaBase::PrintWhere(L);
    Console::Printf("[LuaBase][Warning][%s->%s]Undefined type. Returning as number.", CurrentFunctionName(), typeName);
}

void WarnNoSelf() {
    Console::GetInstance(true).PrintLine("[LuaBase][Warning] __self is not in the table");
}

void WarnTypeBase(const std::string& expected, const ObjectTableView& view) {
    const std::string text = expected + " Instead is " + (view.hasType ? view.type : std::string("?"));
    Console::Printf("[LuaBase][Warning] Type base is not %s.", text);
}

namespace {

// The shared start of the table readers: false (after the warning) when
// the value is nil or no table.
bool ReadableTable(lua_State* L, int slot, bool present, const char* notTable, bool where) {
    const int type = TypeAt(L, slot, present);
    if (IsNil(type)) {
        WarnNil(L, slot, where);
        return false;
    }
    if (type != LUA_TTABLE) {
        if (notTable)
            WarnAt(L, notTable, slot, where);
        else
            WarnNil(L, slot, where);
        return false;
    }
    return true;
}

float FloatField(lua_State* L, int slot, Key key) {
    double value = 0.0;
    RawNumberField(L, slot, key, value);
    return static_cast<float>(value);
}

int32_t IntField(lua_State* L, int slot, Key key, int32_t fallback) {
    double value = fallback;
    RawNumberField(L, slot, key, value);
    return NumberToInt32(value);
}

}  // namespace
}  // namespace tarn::script

using namespace tarn::script;

void LuaBase::PrintWhere(lua_State* L) {
    lua_Debug where{};
    // Level 1 is the Lua function that called the native one; without one
    // (native code calling directly) the position is unknown.
    if (lua_getstack(L, 1, &where) && lua_getinfo(L, "Sl", &where))
        Console::Printf("At %s line %d %s", where.source ? where.source : "?", where.currentline,
                        CurrentFunctionName());
    else
        Console::Printf("At %s line %d %s", "?", -1, CurrentFunctionName());
}

std::string LuaReader<std::string>::Read(lua_State* L, int slot, bool present) {
    const int type = TypeAt(L, slot, present);
    if (IsNil(type)) {
        WarnNil(L, slot, true);
        return "nil";
    }
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, slot, &length);
        return std::string(text, length);
    }
    if (type == LUA_TNUMBER)
        return NumberText(lua_tonumber(L, slot));
    return std::string();
}

GenericPoint<float> LuaReader<GenericPoint<float>>::Read(lua_State* L, int slot, bool present) {
    if (!ReadableTable(L, slot, present, "[LuaBase][Warning][Point]Argument %d is not a table", true))
        return GenericPoint<float>(0, 0);
    return GenericPoint<float>(FloatField(L, slot, Key::X), FloatField(L, slot, Key::Y));
}

GenericPoint<int> LuaReader<GenericPoint<int>>::Read(lua_State* L, int slot, bool present) {
    if (!ReadableTable(L, slot, present, "[LuaBase][Warning]Argument %d is not a table", false))
        return GenericPoint<int>(0, 0);
    return GenericPoint<int>(IntField(L, slot, Key::X, 0), IntField(L, slot, Key::Y, 0));
}

GenericPoint3<float> LuaReader<GenericPoint3<float>>::Read(lua_State* L, int slot, bool present) {
    if (!ReadableTable(L, slot, present, "[LuaBase][Warning][Point]Argument %d is not a table", true))
        return GenericPoint3<float>(0, 0, 0);
    return GenericPoint3<float>(FloatField(L, slot, Key::X), FloatField(L, slot, Key::Y), FloatField(L, slot, Key::Z));
}

GenericRect<float> LuaReader<GenericRect<float>>::Read(lua_State* L, int slot, bool present) {
    // A value that is no table gets the nil warning too.
    if (!ReadableTable(L, slot, present, nullptr, false))
        return GenericRect<float>(0, 0, 0, 0);
    return GenericRect<float>(FloatField(L, slot, Key::X), FloatField(L, slot, Key::Y), FloatField(L, slot, Key::W),
                              FloatField(L, slot, Key::H));
}

Circle LuaReader<Circle>::Read(lua_State* L, int slot, bool present) {
    Circle circle;
    if (!ReadableTable(L, slot, present, "[LuaBase][Warning][Circle]Argument %d is not a table", true))
        return circle;
    double value = circle.x;
    if (RawNumberField(L, slot, Key::X, value))
        circle.x = static_cast<float>(value);
    value = circle.y;
    if (RawNumberField(L, slot, Key::Y, value))
        circle.y = static_cast<float>(value);
    value = circle.r;
    if (RawNumberField(L, slot, Key::R, value))
        circle.r = static_cast<float>(value);
    return circle;
}

SDL_Color LuaReader<SDL_Color>::Read(lua_State* L, int slot, bool present) {
    SDL_Color color{0, 0, 0, 255};
    if (!ReadableTable(L, slot, present, "[LuaBase][Warning][SDL_Color]Argument %d is not a table", true))
        return color;
    // Each channel keeps the low 8 bits of its integer: 300 reads as 44.
    color.r = static_cast<Uint8>(IntField(L, slot, Key::R, 0) & 0xFF);
    color.g = static_cast<Uint8>(IntField(L, slot, Key::G, 0) & 0xFF);
    color.b = static_cast<Uint8>(IntField(L, slot, Key::B, 0) & 0xFF);
    color.a = static_cast<Uint8>(IntField(L, slot, Key::A, 255) & 0xFF);
    return color;
}

std::vector<int32_t> LuaReader<std::vector<int32_t>>::Read(lua_State* L, int slot, bool present) {
    std::vector<int32_t> values;
    const int type = TypeAt(L, slot, present);
    if (IsNil(type)) {
        WarnNil(L, slot, false);
        return values;
    }
    if (type != LUA_TTABLE) {
        Console::Printf("[LuaBase][Warning] Expected a table of [%s] Argument %d is not a table", TypeName<int32_t>(),
                        slot);
        return values;
    }
    // Keys are left as they are (never converted to text), so the walk
    // stays valid; only the values are read.
    lua_pushnil(L);
    while (lua_next(L, slot) != 0) {
        values.push_back(NumberToInt32(lua_tonumber(L, -1)));
        lua_pop(L, 1);
    }
    return values;
}
