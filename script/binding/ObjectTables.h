#pragma once
// Native objects as Lua object tables, and the reference counts that decide
// when an object made for scripts is deleted.
//
// An object table holds "id" (the address as a number), "type" (the class's
// type name), "data" (the field proxy, whose "__self" holds the address)
// and "__self" (a userdata holding the address, whose metatable is the
// global class table, so the class's "__gc" and "destroy" apply). It is
// stored in __REFS under the current state's key and its id.
#include <lua.hpp>

#include <cstdint>
#include <map>
#include <string>

#include "script/binding/ErrorAfterCall.h"
#include "script/binding/FieldAccess.h"
#include "script/binding/ScriptHandles.h"
#include "script/binding/TypeName.h"
#include "script/runtime/Protected.h"
#include "script/runtime/LuaArgs.h"
#include "script/runtime/LuaCaller.h"

namespace tarn::script {
// Pushes __REFS[current state] (nil when either is missing).
void PushStateObjects(lua_State* L);

// True while a Lua function runs on the state (a bound function, a class
// constructor). Every way into Lua is a protected call, so an error raised
// then ends that call; raised from plain native code, before any call, it
// would end the program instead.
bool InsideLuaCall(lua_State* L);

// The class tables, kept in the registry under their class names where
// scripts cannot replace them: a class whose global a script set to
// something other than a table (or removed) still makes objects with its
// methods, and every handle keeps its class's collector.
void KeepClassTable(lua_State* L, const std::string& className, int index);
// Pushes the class's table and answers true; pushes nothing and answers
// false when the class has none.
bool PushClassTable(lua_State* L, const std::string& className);

// Books the object table at `table` in the state table at `stateTable`
// under the id, replacing any earlier booking there. With `weak` (an object
// kept until collected) the booking alone keeps the table from nothing:
// it goes into a side table of the state table whose values are weak, which
// the state table's "__index" reaches, so __REFS[state][id] still reads it
// while a script holds it. A state table a script gave a metatable of its
// own books strongly.
void BookObjectTable(lua_State* L, int stateTable, lua_Number id, int table, bool weak);
// Makes what booking an object table in the state table at `stateTable`
// needs (the side table of weak bookings), before the table is made: the
// booking itself then makes nothing.
void PrepareBooking(lua_State* L, int stateTable, bool weak);
// Removes the booking under the id, strong or weak.
void UnbookObjectTable(lua_State* L, int stateTable, lua_Number id);
// Pushes what is booked under the id (nil when nothing is), raw: no
// metamethod of a script's runs.
void PushBookedValue(lua_State* L, int stateTable, lua_Number id);

// The error a Lua call gets when the current state has no table in __REFS
// to book a new object table in.
inline constexpr const char* kNoStateTableError = "attempt to index a nil value";

// Raises kNoStateTableError at once, from a native function Lua called that
// has nothing left to do; does not return.
int RaiseNoStateTable(lua_State* L);

// What a push that cannot give a table logs before it pushes nil.
void WarnNoStateTable();  // "errrrr": the current state has no table in __REFS
void WarnNoClassTable(const std::string& className);
void WarnNullObject();
}  // namespace tarn::script

template <typename T>
struct MasterGC {
    struct Entry {
        int64_t count = 0;
        bool owned = false;  // the script side deletes the object
        // Made for scripts, which never delete it: it goes once Lua has
        // collected every handle of it, when no script can reach it.
        bool keptUntilCollected = false;
        int64_t handles = 0;  // counted tables not collected yet
    };

    // Address -> entry, for objects scripts hold a table of; an entry goes
    // when its count drops to 0 (the object is deleted, or no longer
    // counted, which comes to the same for scripts) unless the object is
    // kept until collected, when the object goes, or when the engine
    // deletes the object or puts another one in its memory. Never
    // destroyed: the engine may report deleted objects while the process's
    // statics are torn down.
    static std::map<int64_t, Entry>& References() {
        static auto& references = *new std::map<int64_t, Entry>();
        static const bool forgetting = (tarn::script::AddReferenceForgetter(Forget), true);
        (void)forgetting;
        return references;
    }
    static Entry& EntryOf(const T* object) { return References()[KeyOf(object)]; }

    // How many objects of the class scripts hold counted tables of.
    static size_t LiveCount() {
        size_t live = 0;
        for (const auto& [address, entry] : References())
            if (entry.count > 0)
                ++live;
        return live;
    }
    // How many objects of the class the script side keeps records of: those
    // scripts hold counted tables of, and those made for scripts that live
    // until Lua has collected their tables.
    static size_t RecordCount() { return References().size(); }

    // A factory's object: owned by scripts, counted once before its table is made.
    static void MarkOwned(T* object) {
        Entry& entry = EntryOf(object);
        entry.count = 1;
        entry.owned = true;
    }

    // A factory's object that scripts never delete: destroy and collection
    // lower its count as for an engine object, but once Lua has collected
    // its last handle (so no script can reach it any more) it is deleted.
    static void KeepUntilCollected(T* object) { EntryOf(object).keptUntilCollected = true; }
    static bool IsKeptUntilCollected(const T* object) {
        const auto& references = References();
        const auto it = references.find(KeyOf(object));
        return it != references.end() && it->second.keptUntilCollected;
    }

    // A factory's object for which no table could be made: deleted when the
    // script side was to delete it, as nothing else will.
    static void DropUnmade(T* object) {
        auto& references = References();
        const auto it = references.find(KeyOf(object));
        if (it == references.end() || (!it->second.owned && !it->second.keptUntilCollected))
            return;
        references.erase(it);
        DeleteObject(object);
    }

    // Someone else took the object over (the engine's state stack, for a
    // state scripts made): no release deletes it any more.
    static void Disown(const T* object) {
        auto& references = References();
        const auto it = references.find(KeyOf(object));
        if (it != references.end())
            it->second.owned = false;
    }

    // One object table more. An address whose count had dropped to 0 is a
    // new object as far as scripts know (its old owner mark is dropped).
    static void CountReference(T* object) {
        Entry& entry = EntryOf(object);
        if (entry.count == 0)
            entry.owned = false;
        ++entry.count;
        ++entry.handles;
    }

    // One reference less; the last one deletes an owned object, once. A
    // release at count 0 does nothing.
    static int64_t Release(T* object) {
        auto& references = References();
        const auto it = references.find(KeyOf(object));
        if (it == references.end() || it->second.count == 0)
            return 0;
        Entry& entry = it->second;
        if (--entry.count > 0 || entry.keptUntilCollected)
            return entry.count;
        const bool owned = entry.owned;
        references.erase(it);
        if (owned && object)
            DeleteObject(object);
        return 0;
    }

    // A handle of the object was collected: an object kept until collected
    // goes with its last one.
    static void HandleCollected(T* object) {
        auto& references = References();
        const auto it = references.find(KeyOf(object));
        if (it == references.end() || !it->second.keptUntilCollected || --it->second.handles > 0)
            return;
        references.erase(it);
        DeleteObject(object);
    }

    // The class's "__gc": the collected "__self" releases once and forgets.
    // A handle cleared because its object is gone releases nothing, and so
    // does anything that is no handle of this class's family (a script may
    // call the class's "__gc" with any value).
    static int GC(lua_State* L) {
        if (tarn::script::SelfHandle* handle = OwnHandleAt(L, 1)) {
            T* object = tarn::script::ObjectAt<T>(L, 1);
            handle->object = nullptr;
            Release(object);
            HandleCollected(object);
        }
        return 0;
    }

    // The class's "destroy": releases once and unbooks the table from the
    // current state; the table keeps its address (its later collection
    // releases again). A table whose "__self" is no handle of this class's
    // family is left alone. With no table for the current state in __REFS
    // the release stands and the call fails as indexing that nil does, as
    // handing an object over does; nothing is left to do here then.
    static int Destroy(lua_State* L) {
        if (!lua_istable(L, 1))
            return 0;
        tarn::script::RawGetKey(L, 1, tarn::script::Key::Self);
        T* object = tarn::script::ObjectAt<T>(L, -1);
        lua_pop(L, 1);
        if (!object)
            return 0;
        Release(object);
        tarn::script::PushStateObjects(L);
        if (!lua_istable(L, -1))
            return tarn::script::RaiseNoStateTable(L);
        tarn::script::UnbookObjectTable(L, lua_gettop(L), AddressNumber(object));
        lua_pop(L, 1);
        return 0;
    }

    // At close: deletes the owned objects still alive, and the objects kept
    // until collected (Lua is closing: no script reaches them any more).
    static void Sweep() {
        auto references = std::move(References());
        References().clear();
        for (auto& [address, entry] : references)
            if ((entry.owned && entry.count > 0) || entry.keptUntilCollected)
                DeleteObject(reinterpret_cast<T*>(static_cast<intptr_t>(address)));
    }

private:
    static int64_t KeyOf(const void* object) { return static_cast<int64_t>(reinterpret_cast<intptr_t>(object)); }
    static void Forget(const void* address) { References().erase(KeyOf(address)); }

    // The handle at the index when it holds an object of class T; null for
    // anything else, a cleared handle included.
    static tarn::script::SelfHandle* OwnHandleAt(lua_State* L, int index) {
        return tarn::script::ObjectAt<T>(L, index) ? tarn::script::HandleAt(L, index) : nullptr;
    }

    // Every handle of the object is cleared with it and every record of it
    // dropped: tables scripts still hold find no object, and their
    // collection releases nothing more.
    static void DeleteObject(T* object) {
        tarn::script::ForgetScriptObject(object);
        delete object;
    }
};

namespace tarn::script {

// Pushes a new object table for the object: "id", "type", "data" and
// "__self", one handle shared by the table and its proxy. Its metatable is
// the table at `meta`, whose "__index" is set to itself; the handle's
// metatable is the class's own table, so that its collection runs the
// class's "__gc" whatever scripts made of the global (Lua looks "__gc" up
// raw: a table derived from the class would not reach it).
//
// Everything is made first, while nothing refers to it: an error while it
// is made (a finalizer's, see script/runtime/Protected.h) leaves garbage
// and nothing else. Then it is linked without making anything more, every
// field set raw (the metatable may be a script's, whose "__newindex" must
// not run inside native code); the handle gets its class, and with it the
// collector that releases the object, last.
template <typename T>
void PushNewObjectTable(lua_State* L, T* object, const std::string& className, int meta) {
    lua_createtable(L, 0, 4);
    const int table = lua_gettop(L);
    lua_pushstring(L, TypeName<T>().c_str());
    if (!PushClassTable(L, className))
        lua_pushnil(L);
    PushSelfUserdata(L, object);
    const int handle = table + 3;
    PushFieldProxyFor<T>(L, handle);

    PushKey(L, Key::Index);
    lua_pushvalue(L, meta);
    lua_rawset(L, meta);
    lua_pushnumber(L, AddressNumber(object));
    RawSetKey(L, table, Key::Id);
    lua_pushvalue(L, table + 1);
    RawSetKey(L, table, Key::Type);
    lua_pushvalue(L, table + 4);
    RawSetKey(L, table, Key::Data);
    lua_pushvalue(L, handle);
    RawSetKey(L, table, Key::Self);
    lua_pushvalue(L, meta);
    lua_setmetatable(L, table);
    if (lua_istable(L, table + 2)) {
        lua_pushvalue(L, table + 2);
        lua_setmetatable(L, handle);
    }
    lua_settop(L, table);
}

// The metatable of a new object table: the table at stack index 1 (a class
// table called as a constructor, or a script table derived from one) when
// `pushClass` is false and that slot, below `base`, holds a table; else the
// global of the class's name when it is a table, else the class table
// kept in the registry, pushed. Answers its index, or 0 (after the log
// line, with nothing pushed) when there is no such table.
int PushObjectMetatable(lua_State* L, const std::string& className, bool pushClass, int base);

// Pushes __REFS[current state] (at base + 1, the stack's top); false, with
// nil there instead, when the current state has no table: after "errrrr",
// or with `raise`, with kNoStateTableError raised after the running call.
bool PushStateTableOrNil(lua_State* L, int base, bool raise = false);

// With the current state's table at base + 1: replaces it with a new object
// table for the object, booked in it under the object's id, or with nil
// (after the log line) when there is no class table for the metatable.
// `counted`: the new table counts one reference for the object.
template <typename T>
void BookNewObjectTable(lua_State* L, T* object, const std::string& className, bool pushClass, int base,
                        bool counted) {
    const int stateTable = base + 1;
    const int meta = PushObjectMetatable(L, className, pushClass, base);
    if (!meta) {
        lua_settop(L, base);
        lua_pushnil(L);
        return;
    }
    const bool kept = MasterGC<T>::IsKeptUntilCollected(object);
    PrepareBooking(L, stateTable, kept);
    PushNewObjectTable(L, object, className, meta);
    // Counted once its handle can release it, with nothing made after.
    if (counted)
        MasterGC<T>::CountReference(object);
    BookObjectTable(L, stateTable, AddressNumber(object), lua_gettop(L), kept);
    lua_replace(L, stateTable);
    lua_settop(L, stateTable);
}

// Pushes the booked table of the object when it is still the object's
// (its "__self" holds the object, made for class T); else nothing and false.
template <typename T>
bool PushBookedTable(lua_State* L, int stateTable, T* object) {
    PushBookedValue(L, stateTable, AddressNumber(object));
    if (lua_istable(L, -1)) {
        RawGetKey(L, -1, Key::Self);
        const bool same = ObjectAt<T>(L, -1) == object;
        lua_pop(L, 1);
        if (same)
            return true;
    }
    lua_pop(L, 1);
    return false;
}

// Pushes nil for a null object, or the table booked for the object in the
// current state, and answers true; makes nothing in Lua. False, with
// nothing pushed, when a table would have to be made.
template <typename T>
bool PushBookedOrNil(lua_State* L, T* object) {
    if (!object) {
        lua_pushnil(L);
        return true;
    }
    PushStateObjects(L);
    if (lua_istable(L, -1) && PushBookedTable(L, lua_gettop(L), object)) {
        lua_remove(L, -2);
        return true;
    }
    lua_pop(L, 1);
    return false;
}

// Pushes the object's table: the one booked for it in the current state,
// else a new one, booked there (see PushObjectMetatable for its metatable).
// Only a new table counts a reference, and only with `countNew` (a script-
// owned object handed back: its table's collection releases one). Pushes
// nil for a null object, and nil after a log line when the current state
// has no table in __REFS or the class has no table.
template <typename T>
void PushCachedObject(lua_State* L, T* object, const std::string& className, bool pushClass,
                      bool countNew = false) {
    const int base = lua_gettop(L);
    if (!object) {
        lua_pushnil(L);
        return;
    }
    if (!PushStateTableOrNil(L, base))
        return;
    if (PushBookedTable(L, base + 1, object)) {
        lua_replace(L, base + 1);
        return;
    }
    BookNewObjectTable(L, object, className, pushClass, base, countNew);
}

}  // namespace tarn::script

// Pushes a new object table for the object, counts one reference for it and
// books it under the current state (replacing an earlier table of the
// object there). pushClass false: the caller is the class's constructor,
// whose argument 1 is the class table (or a script table derived from it)
// that becomes the metatable. pushClass true: the class table is used.
// Inside a Lua call, a null object raises "[LUA] on RegisterObject, null
// reference." and a current state without a table in __REFS raises Lua's
// error for indexing a nil value; from plain native code both are logged
// instead. Either way, and when the class has no class table, nil is
// pushed.
template <typename T>
void RegisterObject(lua_State* L, T* object, const std::string& className, bool pushClass) {
    using namespace tarn::script;
    const int base = lua_gettop(L);
    // Raised once the bound function has returned: a Lua error jumps over
    // the native frames between here and there.
    const bool inCall = InsideLuaCall(L);
    if (!object) {
        if (inCall)
            RaiseAfterCall("[LUA] on RegisterObject, null reference.");
        else
            WarnNullObject();
        lua_pushnil(L);
        return;
    }
    if (PushStateTableOrNil(L, base, inCall))
        BookNewObjectTable(L, object, className, pushClass, base, true);
}
