#pragma once
// The userdata through which scripts reach native objects ("__self" of an
// object table and of its field proxy), and their clearing when the object
// goes away.
//
// A handle is a full userdata: the object's address in its first word and
// the family of the class that made it in the second. Every handle is
// recorded under its object's address (weakly: Lua still collects it, and
// the record lasts while the handle's finalizer is still to run), so that
// ForgetScriptObject can clear them all when the engine deletes the
// object or reuses its memory for another one. A cleared handle holds null:
// a method call through it finds no object, a field access logs the null
// userdata, and a later collection releases nothing.
#include <type_traits>
#include <unordered_set>

#include "engine/core/ScriptTracked.h"

struct lua_State;

namespace tarn::script {

struct SelfHandle {
    void* object;
    const void* family;
};

// Classes that scripts may pass for one another form a family under a root
// class (every game object is a GameObject). A handle holds its object as a
// pointer to the root, so every reader of the family takes it back the same
// way, narrowing to the class it wants. A class is its own root unless its
// hierarchy names one by specialising FamilyRoot beside the root's
// declaration, so that every user of the hierarchy sees it.
template <typename T, typename = void>
struct FamilyRoot {
    using type = T;
};
template <typename T>
using FamilyRootOf = typename FamilyRoot<std::remove_cv_t<T>>::type;

template <typename Root>
const void* FamilyTag() {
    static const char tag = 0;
    return &tag;
}
template <typename T>
const void* HandleFamily() {
    return FamilyTag<FamilyRootOf<T>>();
}

// Pushes a new handle for the object and records it. An engine object that
// tells of its own end (ScriptTracked) is marked, so that its deletion by
// the engine clears the handle too.
void PushSelfHandle(lua_State* L, void* object, const void* family);
template <typename T>
void PushSelfUserdata(lua_State* L, T* object) {
    auto* root = static_cast<FamilyRootOf<T>*>(object);
    if constexpr (std::is_base_of_v<ScriptTracked, T>) {
        if (object && !object->IsScriptSeen())
            object->MarkScriptSeen(root);
    }
    PushSelfHandle(L, root, HandleFamily<T>());
}

// The handle at a stack index: null when the value is no handle of this
// kind (a plain userdata of another make has no family).
SelfHandle* HandleAt(lua_State* L, int index);

// The object a handle holds: null when the value is no handle, when the
// handle was cleared, or when it belongs to another class family (a
// Sprite's table is never read as a Timer, nor as a game object). Within a
// family T narrows the answer; an object of another class gives null.
template <typename T>
T* ObjectAt(lua_State* L, int index) {
    using Root = FamilyRootOf<T>;
    SelfHandle* handle = HandleAt(L, index);
    if (!handle || !handle->object || handle->family != HandleFamily<T>())
        return nullptr;
    auto* root = static_cast<Root*>(handle->object);
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Root>)
        return root;
    else
        return dynamic_cast<T*>(root);
}

// Addresses that handles were made for (a superset: Lua may have collected
// them since). Kept native so the common case, an object scripts never
// saw, costs one lookup. The script side keeps records of an object only
// while its address is here: a record is made with the object's first
// handle, and the address leaves only with every record of it.
std::unordered_set<const void*>& HandledAddresses();
void ClearHandlesOf(const void* object);

// The script side's records of an object, one routine per class that keeps
// some (the reference counts of MasterGC); each forgets the address.
using ReferenceForgetter = void (*)(const void* address);
void AddReferenceForgetter(ReferenceForgetter forgetter);
void ForgetReferencesOf(const void* object);

// The object is gone, or its memory holds another object from now on (a
// pool slot that is filled again): every handle that holds the address is
// cleared and the script side's records of it are dropped, so no table
// reaches it, no release or sweep deletes it again, and nothing of it is
// kept. Call it when an object is deleted, and before a pool slot is
// overwritten by another object.
inline void ForgetScriptObject(const void* object) {
    auto& addresses = HandledAddresses();
    if (addresses.empty())
        return;
    auto it = addresses.find(object);
    if (it == addresses.end())
        return;
    addresses.erase(it);
    ClearHandlesOf(object);
    ForgetReferencesOf(object);
}

// Hooks ForgetScriptObject to the engine's deleted-object notice while the
// Lua state lives.
void InstallDeletedObjectHook();
void RemoveDeletedObjectHook();

// The Lua state is gone: forget every record.
void ResetScriptHandles();

}  // namespace tarn::script
