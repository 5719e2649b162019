#pragma once
// Registered fields of native objects, read and written by scripts through
// an object table's "data" proxy: obj.data.active = false.
//
// The proxy holds only "__self" (a handle of the object); its metatable's
// "__index" and "__newindex" are the class's dispatchers, which look the
// name up in the class's field tables, one per value type, in a fixed
// order, and hand over to that type's observer. A name no table holds
// reads nil and a write to it is dropped, silently; looking a name up
// never adds it to a table, so scripts cannot grow them.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <cstdio>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/log/Console.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "script/binding/FieldCache.h"
#include "script/binding/GenericLuaReturner.h"
#include "script/binding/LuaBase.h"
#include "script/binding/ScriptHandles.h"
#include "script/binding/TypeName.h"
#include "script/runtime/Protected.h"

namespace tarn::script {

// The value types a field can have, in the order the dispatchers try them.
using FieldTypes = std::tuple<int32_t, GenericRect<float>, GenericPoint<float>, float, std::string, bool, uint32_t>;

template <typename V, typename Tuple = FieldTypes>
struct IsFieldType;
template <typename V, typename... Types>
struct IsFieldType<V, std::tuple<Types...>> : std::bool_constant<(std::is_same_v<V, Types> || ...)> {};

// "[LUA]Requesting field ..." / "[LUA]Setting field ..." under the
// observer's own name, cut as every log tag is ("Timer,float>::Index").
void WarnNullField(const std::string& tag, const char* pattern, const std::string& name);

// Pushes the metatable kept in the Lua registry under `key`, made on first
// use with the given "__index" and "__newindex" (null: none).
void PushSharedMetatable(lua_State* L, const char* key, lua_CFunction index, lua_CFunction newindex);

}  // namespace tarn::script

template <typename K, typename V>
struct TypeObserver {
    static_assert(tarn::script::IsFieldType<V>::value, "fields are int, float, bool, text, unsigned int, point or rect");

    // Field name -> the member it exposes; filled by the class's registration.
    // Looked up by the key Lua holds, never by a copy of it.
    template <typename Member>
    using FieldMap = std::map<std::string, Member, std::less<>>;

    static FieldMap<V K::*>& Fields() {
        static FieldMap<V K::*> fields;
        return fields;
    }

    // Int members that scripts see as unsigned int (kept by the unsigned
    // observer only): their 32 bits read as unsigned, -1 as 4294967295,
    // and a written value keeps its 32 bits.
    static FieldMap<int32_t K::*>& SignedFields() {
        static_assert(std::is_same_v<V, uint32_t>, "only unsigned fields view signed members");
        static FieldMap<int32_t K::*> fields;
        return fields;
    }

    // One-byte flags that scripts see as int fields (kept by the int
    // observer only): they read 1 when set and 0 when clear, and any
    // number but 0 sets them.
    static FieldMap<bool K::*>& FlagFields() {
        static_assert(std::is_same_v<V, int32_t>, "only int fields view flags");
        static FieldMap<bool K::*> fields;
        return fields;
    }

    static bool Has(std::string_view name) {
        const auto& fields = Fields();
        if (fields.find(name) != fields.end())
            return true;
        if constexpr (std::is_same_v<V, uint32_t>)
            return SignedFields().find(name) != SignedFields().end();
        if constexpr (std::is_same_v<V, int32_t>)
            return FlagFields().find(name) != FlagFields().end();
        return false;
    }

    // (proxy, name): pushes the field's value; 0 when there is none to give.
    // It holds nothing of its own meanwhile: a Lua error while the value is
    // made (a finalizer's) leaves nothing behind (see
    // script/runtime/Protected.h).
    static int Index(lua_State* L, std::string_view name) {
        K* object = ProxyObject(L);
        if (!object) {
            tarn::script::WarnNullField(Tag("Index"), "[LUA]Requesting field %s where its userdata is nullptr.",
                                        std::string(name));
            return 0;
        }
        const auto& fields = Fields();
        const auto it = fields.find(name);
        if (it != fields.end()) {
            GenericLuaReturner<V>::Ret(L, object->*(it->second));
            return 1;
        }
        if constexpr (std::is_same_v<V, uint32_t>) {
            const auto twin = SignedFields().find(name);
            if (twin != SignedFields().end()) {
                GenericLuaReturner<V>::Ret(L, static_cast<uint32_t>(object->*(twin->second)));
                return 1;
            }
        }
        if constexpr (std::is_same_v<V, int32_t>) {
            const auto flag = FlagFields().find(name);
            if (flag != FlagFields().end()) {
                GenericLuaReturner<V>::Ret(L, object->*(flag->second) ? 1 : 0);
                return 1;
            }
        }
        return 0;
    }

    // (proxy, name, value): converts the value and stores it in the field.
    static int Newindex(lua_State* L, std::string_view name) {
        V value = LuaReader<V>::Read(L, 3, lua_gettop(L) >= 3);
        K* object = ProxyObject(L);
        if (!object) {
            tarn::script::WarnNullField(Tag("Newindex"), "[LUA]Setting field %s where its userdata is nullptr.",
                                        std::string(name));
            return 0;
        }
        const auto& fields = Fields();
        const auto it = fields.find(name);
        if (it != fields.end()) {
            object->*(it->second) = std::move(value);
        } else if constexpr (std::is_same_v<V, uint32_t>) {
            const auto twin = SignedFields().find(name);
            if (twin != SignedFields().end())
                object->*(twin->second) = static_cast<int32_t>(value);
        } else if constexpr (std::is_same_v<V, int32_t>) {
            const auto flag = FlagFields().find(name);
            if (flag != FlagFields().end())
                object->*(flag->second) = value != 0;
        }
        return 0;
    }

private:
    static K* ProxyObject(lua_State* L) {
        tarn::script::RawGetKey(L, 1, tarn::script::Key::Self);
        K* object = tarn::script::ObjectAt<K>(L, -1);
        lua_pop(L, 1);
        return object;
    }
    static const std::string& Tag(const char* operation) {
        static const std::string prefix =
            "TypeObserver<" + tarn::script::TypeName<K>() + "," + tarn::script::TypeName<V>() + ">::";
        static const std::string index = prefix + "Index";
        static const std::string newindex = prefix + "Newindex";
        return operation[0] == 'I' ? index : newindex;
    }
};

namespace tarn::script {

// The first value type whose table holds the name runs `action`; answers
// what it answers, or 0 when no table holds the name.
template <typename K, typename Action, typename... Types>
int DispatchField(std::string_view name, Action&& action, std::tuple<Types...>*) {
    int result = 0;
    const bool found = ((TypeObserver<K, Types>::Has(name) && (result = action.template operator()<Types>(), true)) || ...);
    return found ? result : 0;
}

// The key of a field access, as its text: a string as Lua holds it (alive
// while the key is on the stack), a number written into `digits` (Lua is
// not asked to: that would make a string). Keys that are neither name no
// field.
inline bool FieldKey(lua_State* L, std::string_view& name, char (&digits)[LUAI_MAXNUMBER2STR]) {
    const int type = lua_type(L, 2);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L, 2, &length);
        name = std::string_view(text, length);
        return true;
    }
    if (type != LUA_TNUMBER)
        return false;
    const int length = std::snprintf(digits, sizeof(digits), LUA_NUMBER_FMT, lua_tonumber(L, 2));
    name = std::string_view(digits, length > 0 ? static_cast<size_t>(length) : 0);
    return true;
}

}  // namespace tarn::script

namespace tarn::script {

// Keeps number, flag and text values: a point or rectangle is a new table
// on every read.
inline bool CacheableField(int type) {
    return type == LUA_TNUMBER || type == LUA_TBOOLEAN || type == LUA_TSTRING;
}

template <typename K>
int DispatchFieldRead(lua_State* L, std::string_view name) {
    return DispatchField<K>(
        name, [L, name]<typename V>() { return TypeObserver<K, V>::Index(L, name); }, static_cast<FieldTypes*>(nullptr));
}

template <typename K>
int CacheIndex(lua_State* L);
template <typename K>
int FieldNewindexOf(lua_State* L);

// Pushes the metatable the cache tables of class K share, made once per Lua
// state: reading a value not cached yet reads the object.
template <typename K>
void PushCacheMetatable(lua_State* L) {
    static const char key = 0;
    PushSharedMetatable(L, &key, CacheIndex<K>, nullptr);
}

// Gives the proxy at index 1 a cache table of its own (holding its
// "__self") as "__index"; writes still go to the object. Pushes the cache.
// What it needs is made first and linked after, so that a Lua error while
// it is made leaves the proxy as it was (see script/runtime/Protected.h).
template <typename K>
void GiveProxyACache(lua_State* L) {
    lua_createtable(L, 0, 2);  // the cache
    const int cache = lua_gettop(L);
    PushCacheMetatable<K>(L);
    lua_createtable(L, 0, 2);  // the proxy's own metatable
    lua_pushcfunction(L, FieldNewindexOf<K>);
    RawGetKey(L, 1, Key::Self);
    RawSetKey(L, cache, Key::Self);
    lua_pushvalue(L, cache + 1);
    lua_setmetatable(L, cache);
    lua_pushvalue(L, cache);
    RawSetKey(L, cache + 2, Key::Index);
    lua_setfield(L, cache + 2, "__newindex");
    lua_pushvalue(L, cache + 2);
    lua_setmetatable(L, 1);
    lua_settop(L, cache);
}

// (proxy or cache, key): the field's value, kept in the cache when it can
// be; nothing (nil) for a name that is no field or an object that is gone.
template <typename K>
int ReadField(lua_State* L, bool fromProxy) {
    std::string_view name;
    char digits[LUAI_MAXNUMBER2STR];
    if (!FieldKey(L, name, digits))
        return 0;
    const int pushed = DispatchFieldRead<K>(L, name);
    if (pushed == 1 && CacheableField(lua_type(L, -1))) {
        const int value = lua_gettop(L);
        if (fromProxy) {
            GiveProxyACache<K>(L);
            lua_pushvalue(L, value);
            CacheFieldValue(L, value + 1, 2);
            lua_settop(L, value);
        } else {
            CacheFieldValue(L, 1, 2);
        }
    }
    return pushed;
}

template <typename K>
int CacheIndex(lua_State* L) {
    return ReadField<K>(L, false);
}

// Stores into the field; other names are dropped. What the caches hold may
// be stale now.
template <typename K>
int FieldNewindexOf(lua_State* L) {
    std::string_view name;
    char digits[LUAI_MAXNUMBER2STR];
    if (!FieldKey(L, name, digits))
        return 0;
    const int result = DispatchField<K>(
        name, [L, name]<typename V>() { return TypeObserver<K, V>::Newindex(L, name); },
        static_cast<FieldTypes*>(nullptr));
    InvalidateFieldCaches(L);
    return result;
}

}  // namespace tarn::script

// The proxy's "__index": the field's value, or nothing (nil).
template <typename K>
int FieldIndex(lua_State* L) {
    return tarn::script::ReadField<K>(L, true);
}

// The proxy's "__newindex": stores into the field; other names are dropped.
template <typename K>
int FieldNewindex(lua_State* L) {
    return tarn::script::FieldNewindexOf<K>(L);
}

namespace tarn::script {

// Pushes the metatable every "data" proxy of class K shares, made once per
// Lua state and kept in its registry.
template <typename K>
void PushFieldMetatable(lua_State* L) {
    static const char key = 0;
    PushSharedMetatable(L, &key, FieldIndex<K>, FieldNewindex<K>);
}

// Pushes the "data" proxy of an object of class K whose handle is at
// `handle` (an object table and its proxy share one handle).
template <typename K>
void PushFieldProxyFor(lua_State* L, int handle) {
    lua_createtable(L, 0, 1);
    PushFieldMetatable<K>(L);
    lua_pushvalue(L, handle);
    RawSetKey(L, -3, Key::Self);
    lua_setmetatable(L, -2);
}

// Pushes the "data" proxy of an object of class K with a handle of its own.
template <typename K>
void PushFieldProxy(lua_State* L, K* object) {
    PushSelfUserdata(L, object);
    PushFieldProxyFor<K>(L, lua_gettop(L));
    lua_remove(L, -2);
}

}  // namespace tarn::script

// Enters a field of class K (a member of K or of a base of K) under the
// name scripts use: RegisterField<LuaObject>("active", &LuaObject::active).
template <typename K, typename V, typename Owner>
void RegisterField(const std::string& name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, K>, "the field is no member of the class");
    TypeObserver<K, V>::Fields()[name] = static_cast<V K::*>(member);
}

// Enters a flag of class K that scripts read and write as an int field:
// it reads 1 or 0, and any number but 0 sets it:
// RegisterFlagField<QuickTimeEventBlock>("showCb", &QuickTimeEventBlock::showCb).
template <typename K, typename Owner>
void RegisterFlagField(const std::string& name, bool Owner::*member) {
    static_assert(std::is_base_of_v<Owner, K>, "the field is no member of the class");
    TypeObserver<K, int32_t>::FlagFields()[name] = static_cast<bool K::*>(member);
}

// Enters an int member of class K that scripts read and write as an
// unsigned int, through the unsigned field table:
// RegisterUnsignedField<Animation>("sprX", &Animation::sprX).
template <typename K, typename Owner>
void RegisterUnsignedField(const std::string& name, int32_t Owner::*member) {
    static_assert(std::is_base_of_v<Owner, K>, "the field is no member of the class");
    TypeObserver<K, uint32_t>::SignedFields()[name] = static_cast<int32_t K::*>(member);
}
