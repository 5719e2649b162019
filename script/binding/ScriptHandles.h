#pragma once
// The userdata through which scripts reach native objects ("__self" of an
// object table and of its field proxy), and their clearing when the object
// goes away.
//
// A handle is a full userdata: the object's address in its first word and
// the family of the class that made it in the second. Every handle is
// recorded under its object's address (weakly: Lua still collects it), so
// that ForgetScriptHandles can clear them all when the engine deletes the
// object or reuses its memory for another one. A cleared handle holds null:
// a method call through it finds no object, a field access logs the null
// userdata, and a later collection releases nothing.
#include <type_traits>
#include <unordered_set>

#include "objects/GameObject.h"

struct lua_State;

namespace tarn::script {

struct SelfHandle {
    void* object;
    const void* family;
};

// Game objects of every class share one family: scripts pass any of them
// where a GameObject is expected. Every other class is a family of its own.
const void* GameObjectFamily();
template <typename T>
const void* HandleFamily() {
    if constexpr (std::is_base_of_v<GameObject, T>) {
        return GameObjectFamily();
    } else {
        static const char tag = 0;
        return &tag;
    }
}

// Pushes a new handle for the object and records it.
void PushSelfHandle(lua_State* L, void* object, const void* family);
template <typename T>
void PushSelfUserdata(lua_State* L, T* object) {
    // A game object's handle holds its GameObject address, whatever class
    // pushed it, so every reader of the family takes it back the same way.
    if constexpr (std::is_base_of_v<GameObject, T>)
        PushSelfHandle(L, static_cast<GameObject*>(object), GameObjectFamily());
    else
        PushSelfHandle(L, object, HandleFamily<T>());
}

// The handle at a stack index: null when the value is no handle of this
// kind (a plain userdata of another make has no family).
SelfHandle* HandleAt(lua_State* L, int index);

// The game object a handle holds: null when there is none, when the handle
// was cleared, or when it belongs to another class family (a Sprite's or a
// Timer's table is never read as a game object). T narrows the answer to
// one class; a game object of another class gives null.
template <typename T>
T* GameObjectAt(lua_State* L, int index) {
    static_assert(std::is_base_of_v<GameObject, T>);
    SelfHandle* handle = HandleAt(L, index);
    if (!handle || !handle->object || handle->family != GameObjectFamily())
        return nullptr;
    auto* object = static_cast<GameObject*>(handle->object);
    if constexpr (std::is_same_v<T, GameObject>)
        return object;
    else
        return dynamic_cast<T*>(object);
}

// Addresses that handles were made for (a superset: Lua may have collected
// them since). Kept native so the common case, an object scripts never
// saw, costs one lookup.
std::unordered_set<const void*>& HandledAddresses();
void ClearHandlesOf(const void* object);

// Clears every handle that holds the address. Call it when an object is
// deleted, and before a pool slot is overwritten by another object.
inline void ForgetScriptHandles(const void* object) {
    auto& addresses = HandledAddresses();
    if (addresses.empty())
        return;
    auto it = addresses.find(object);
    if (it == addresses.end())
        return;
    addresses.erase(it);
    ClearHandlesOf(object);
}

// The Lua state is gone: forget every record.
void ResetScriptHandles();

}  // namespace tarn::script
