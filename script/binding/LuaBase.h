#pragma once
// Reading Lua values as native arguments. Nothing here fails: a missing
// (nil) or malformed value is reported on the console, after the script
// position of the call where the reader says so, and replaced by a fixed
// default, and the call goes on.
//
// Every reader has two forms:
//   LuaReader<T>::Read(L, slot, present) reads the value at a fixed stack
//     slot without removing it; a slot that is not present (an argument the
//     script left out) reads as nil. The bound-function wrappers use this
//     form, so a call never reads below its own arguments.
//   LuaBase::Get<T>(L) reads the value on top of the stack and pops it.
// Warnings name the value by its slot, which is the stack size a top-down
// reader would see.
#include <SDL.h>
#include <lua.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Circle.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "engine/render/TextureLoadMethod.h"
#include "script/binding/Defaults.h"
#include "script/binding/ScriptHandles.h"
#include "script/binding/TypeName.h"
#include "script/convert/Numbers.h"
#include "script/runtime/Protected.h"

namespace tarn::script {

// The Lua type at a slot, LUA_TNONE for an absent one.
inline int TypeAt(lua_State* L, int slot, bool present) {
    return present ? lua_type(L, slot) : LUA_TNONE;
}
inline bool IsNil(int type) {
    return type == LUA_TNIL || type == LUA_TNONE;
}

// "[LuaBase][Warning]Argument %d is nil on %s", after the position line
// when `where` is set.
void WarnNil(lua_State* L, int slot, bool where);
// The position line, then the message filled with the slot.
void WarnAt(lua_State* L, const char* pattern, int slot, bool where);

// A number field of the table at `slot`, read raw by its string key; a
// missing or non-number entry leaves `out` unchanged or gives 0.
bool RawNumberField(lua_State* L, int slot, Key key, double& out);
// A number as Lua writes it ("%.14g").
std::string NumberText(lua_Number number);

}  // namespace tarn::script

// The primary template: an object passed by value as its script object
// table, or an integer or enumeration passed as a number.
template <typename T, typename Enable = void>
struct LuaReader;

struct LuaBase {
    // "At <source> line <n> <current function name>" for the Lua function
    // that called the running native one.
    static void PrintWhere(lua_State* L);

    template <typename T>
    static T Get(lua_State* L) {
        return Get<T>(L, true);
    }
    // The same, leaving the value on the stack when pop is false.
    template <typename T>
    static T Get(lua_State* L, bool pop) {
        const int top = lua_gettop(L);
        T value = LuaReader<T>::Read(L, top, top > 0);
        if (pop && top > 0)
            lua_pop(L, 1);
        return value;
    }

    // A registered default converted to the parameter's type, after the
    // warning that precision may be lost.
    template <typename P, typename D>
    static P ConvertDefault(const D& value) {
        using namespace tarn::script;
        if constexpr (std::is_arithmetic_v<P> && std::is_arithmetic_v<D>) {
            WarnLossyDefault(TypeName<D>(), TypeName<P>());
            return static_cast<P>(value);
        } else if constexpr (std::is_same_v<D, GenericPoint<float>> || std::is_same_v<D, GenericRect<float>>) {
            return DefaultText(value);
        } else {
            WarnLossyDefault(TypeName<D>(), TypeName<P>());
            return P(value);
        }
    }

    // A registered default as a value of the parameter's type.
    template <typename P, typename D>
    static P CheckDefaultType(const D& value) {
        using namespace tarn::script;
        if constexpr (std::is_same_v<P, D>) {
            return value;
        } else if constexpr (kConvertibleDefault<P, D>) {
            return ConvertDefault<P>(value);
        } else {
            WarnMismatchedDefault(TypeName<P>(), TypeName<D>());
            return P{};
        }
    }
};

namespace tarn::script {
// The number at a slot; `nilValue` (after the position line and the nil
// warning) for nil or an absent slot; 0 for any other value that is no
// number. The type is looked at only when the number reads 0, which keeps
// the common call to one Lua API call.
inline double ReadNumber(lua_State* L, int slot, bool present, double nilValue) {
    const double value = present ? lua_tonumber(L, slot) : 0.0;
    if (value != 0.0 || !IsNil(TypeAt(L, slot, present)))
        return value;
    WarnNil(L, slot, true);
    return nilValue;
}
}  // namespace tarn::script

template <>
struct LuaReader<int32_t> {
    static int32_t Read(lua_State* L, int slot, bool present) {
        return tarn::script::NumberToInt32(tarn::script::ReadNumber(L, slot, present, 0.0));
    }
};

// The number's low 32 bits, so -1 reads as 4294967295; nil reads as that
// too, all bits set: an index left out is out of every range, not the
// first entry.
template <>
struct LuaReader<uint32_t> {
    static uint32_t Read(lua_State* L, int slot, bool present) {
        return tarn::script::NumberToUInt32(tarn::script::ReadNumber(L, slot, present, -1.0));
    }
};

// A byte (a colour channel, an alpha): the number truncated toward zero, of
// which the low 8 bits count, so 300 reads as 44 and -1 as 255; nil reads
// as 255, all of the channel.
template <>
struct LuaReader<uint8_t> {
    static uint8_t Read(lua_State* L, int slot, bool present) {
        return static_cast<uint8_t>(tarn::script::NumberToInt64(tarn::script::ReadNumber(L, slot, present, 255.0)));
    }
};

template <>
struct LuaReader<float> {
    static float Read(lua_State* L, int slot, bool present) {
        return static_cast<float>(tarn::script::ReadNumber(L, slot, present, -1.0));
    }
};

template <>
struct LuaReader<double> {
    static double Read(lua_State* L, int slot, bool present) {
        return tarn::script::ReadNumber(L, slot, present, -1.0);
    }
};

template <>
struct LuaReader<bool> {
    static bool Read(lua_State* L, int slot, bool present) {
        if (tarn::script::IsNil(tarn::script::TypeAt(L, slot, present))) {
            tarn::script::WarnNil(L, slot, false);
            return false;
        }
        return lua_toboolean(L, slot) != 0;
    }
};

// A string, or a number's text; a value with no text form (a table, a
// flag, a function) reads as the empty text.
template <>
struct LuaReader<std::string> {
    static std::string Read(lua_State* L, int slot, bool present);
};

// SDL's flip is a set of two bits (1 mirrors left to right, 2 upside
// down); the bits above them name no flip and are dropped, as the type
// holds no other values.
template <>
struct LuaReader<SDL_RendererFlip> {
    static SDL_RendererFlip Read(lua_State* L, int slot, bool present) {
        return static_cast<SDL_RendererFlip>(LuaReader<int32_t>::Read(L, slot, present) &
                                             (SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL));
    }
};

template <>
struct LuaReader<GenericPoint<float>> {
    static GenericPoint<float> Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<GenericPoint<int>> {
    static GenericPoint<int> Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<GenericPoint3<float>> {
    static GenericPoint3<float> Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<GenericRect<float>> {
    static GenericRect<float> Read(lua_State* L, int slot, bool present);
};
// A table {x, y, r}; a key left out keeps the default circle's value
// (0, 0, radius 1).
template <>
struct LuaReader<Circle> {
    static Circle Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<SDL_Color> {
    static SDL_Color Read(lua_State* L, int slot, bool present);
};
template <>
struct LuaReader<std::vector<int32_t>> {
    static std::vector<int32_t> Read(lua_State* L, int slot, bool present);
};

namespace tarn::script {

// What a plain number becomes when a script passes one where an object or
// an enumeration is expected: integers and enumerations take its value,
// other classes their default (a class may specialise this).
template <typename T>
struct FromNumber {
    static T Make(double number) {
        if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            return static_cast<T>(NumberToInt64(number));
        else
            return T{};
    }
};

// A texture filter choice is a class around its number, and takes it.
template <>
struct FromNumber<TextureLoadMethod> {
    static TextureLoadMethod Make(double number) { return TextureLoadMethod(NumberToInt32(number)); }
};

// The parts of an object table that the by-value readers look at.
struct ObjectTableView {
    bool isTable = false;
    bool hasSelf = false;     // "__self" holds a userdata with a pointer
    bool isHandle = false;    // that userdata is a handle of ours
    void* pointer = nullptr;  // what that handle holds
    std::string type;         // the "type" entry, empty when absent
    bool hasType = false;
};
// Reads "__self" and "type" raw; prints "No obj" for a "__self" that is no
// userdata.
ObjectTableView ViewObjectTable(lua_State* L, int slot);
// The object the "__self" handle of the table at the slot holds, when the
// handle was made for T's class family; null otherwise.
template <typename T>
T* SelfObjectOf(lua_State* L, int slot) {
    if (slot < 0 && slot > LUA_REGISTRYINDEX)
        slot = lua_gettop(L) + slot + 1;
    RawGetKey(L, slot, Key::Self);
    T* object = ObjectAt<T>(L, -1);
    lua_pop(L, 1);
    return object;
}
// "[LuaBase][Warning][<function>-><type>]Undefined type. Returning as number."
void WarnUndefinedType(lua_State* L, const std::string& typeName);
// "[LuaBase][Warning] __self is not in the table"
void WarnNoSelf();
// "[LuaBase][Warning] Type base is not <expected> Instead is <found>."
void WarnTypeBase(const std::string& expected, const ObjectTableView& view);

}  // namespace tarn::script

template <typename T, typename Enable>
struct LuaReader {
    // Object tables passed by pointer have readers of their own, next to
    // the object tables.
    static_assert(!std::is_pointer_v<T>, "no reader for this pointer type");

    static T Read(lua_State* L, int slot, bool present) {
        using namespace tarn::script;
        const int type = TypeAt(L, slot, present);
        if (IsNil(type)) {
            WarnNil(L, slot, false);
            return T{};
        }
        if (type != LUA_TTABLE) {
            WarnUndefinedType(L, TypeName<T>());
            return FromNumber<T>::Make(lua_tonumber(L, slot));
        }
        if constexpr (std::is_class_v<T>) {
            const ObjectTableView view = ViewObjectTable(L, slot);
            if (!view.hasSelf) {
                WarnNoSelf();
                return T{};
            }
            // A table of another class gives a default object: its memory is
            // never read as this class. The class is taken from the handle,
            // not from the "type" entry alone, which a script can rewrite.
            if (!view.hasType || view.type != TypeName<T>()) {
                WarnTypeBase(TypeName<T>(), view);
                return T{};
            }
            // The object behind a handle of ours is gone.
            if (view.isHandle && !view.pointer)
                return T{};
            const T* object = SelfObjectOf<T>(L, slot);
            if (!object) {
                WarnTypeBase(TypeName<T>(), view);
                return T{};
            }
            return T(*object);
        } else {
            // No object table ever stands for a value of this type.
            const ObjectTableView view = ViewObjectTable(L, slot);
            if (view.hasSelf)
                WarnTypeBase(TypeName<T>(), view);
            else
                WarnNoSelf();
            return T{};
        }
    }
};
