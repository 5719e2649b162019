#pragma once
// The pieces the engine's registration entry points are made of: one
// registration per class or global table, each in a file of its own
// (<Class>Bindings.cpp), with one line per bound function.
#include <lua.hpp>

#include "engine/assets/AssetMannager.h"
#include "script/binding/ObjectTables.h"

void RegisterStopwatchClass();
void RegisterTimerClass();
// Stop and SetExecutionTime, into the g_schedule the runtime made.
void RegisterScheduleFunctions();
void RegisterSoundClass();
void RegisterTextClass();
void RegisterCustomFontClass();
void RegisterColorReplacerClass();
void RegisterAssetMannagerClass();
void RegisterAssetsTable();  // g_assets
void RegisterSoundTable();   // g_sound
void RegisterTargetTextureClass();
void RegisterAnimationClass();
void RegisterSpriteClass();

namespace tarn::api {

// A new object the script side owns: deleted when its last table goes
// after a destroy, or when Lua closes.
template <typename T, typename... Args>
T* NewOwned(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    MasterGC<T>::MarkOwned(object);
    return object;
}

// A new object for scripts that they never delete (neither destroy nor
// collection does): it lives while a script can reach it, and goes once Lua
// has collected its table.
template <typename T, typename... Args>
T* NewKeptUntilCollected(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    MasterGC<T>::KeepUntilCollected(object);
    return object;
}

// A constructor that reads nothing and makes a default object, owned.
template <typename T>
T* MakeDefaultOwned(lua_State*) {
    return NewOwned<T>();
}

// Pushes the table of an object native code made for scripts and gives it
// up: the table is the object's one reference, so destroying or collecting
// it deletes the object. When no table can be made (nil pushed; a Lua error
// while it is made is raised once the call has returned) the object is
// deleted at once.
template <typename T>
void PushScriptOwned(lua_State* L, T* object, const std::string& className) {
    MasterGC<T>::MarkOwned(object);
    auto push = [object, &className](lua_State* L) { RegisterObject<T>(L, object, className, true); };
    tarn::script::PushForCall(L, push);
    // The mark's own count goes: only the table is left holding the object.
    MasterGC<T>::Release(object);
}

// The asset manager of the state on top of the stack; the global one while
// there is no state.
AssetMannager& CurrentAssets();

// The asset manager of the state on top of the stack, for a constructor
// whose object loads from it; null while no state is on the stack (the
// start-up scripts run before the first one), after a warning tagged with
// the constructor's name: such a constructor gives nil.
AssetMannager* StateAssetsFor(const char* constructor);

}  // namespace tarn::api
