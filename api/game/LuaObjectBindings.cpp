#include "api/game/GameObjectMethods.h"
#include "api/game/GameRegistrars.h"
#include "api/game/LuaStartBindings.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "objects/LuaObject.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"
#include "script/runtime/ScriptRegistrars.h"

namespace {

// LuaObject(x, y): a live object at (x, y) in the current state's LuaObject
// pool, or nil when there is no state, no such pool or no free slot. The
// arguments are read from the last one back: LuaObject(5) is at (0, 5).
// A state without the pool (the title) is an ordinary place to be: nil
// then says all, and a full pool says so itself.
LuaObject* MakeLuaObject(lua_State* L) {
    static const std::string name = "LuaObject";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const int32_t y = LuaReader<int32_t>::Read(L, top, given >= 1);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 1, given >= 2);
    GenericState* state = Game::GetCurrentState();
    if (!state) {
        tarn::api::WarnNoState("LuaObject", "no object made");
        return nullptr;
    }
    LuaObject prototype;
    prototype.box.x = static_cast<float>(x);
    prototype.box.y = static_cast<float>(y);
    prototype.active = true;
    return static_cast<LuaObject*>(ObjectsOf(*state).poolManager.Create<LuaObject>(prototype));
}

// GameObject(ref): the object whose reference number scripts got from
// GetMyRef or an object table's id. Only objects in the pools of the states
// on the stack are given out; any other number (0, a stale reference, a
// number that never was an object) counts as a null reference.
GameObject* FindGameObject(lua_State* L) {
    static const std::string name = "GameObject";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const uint64_t ref = tarn::script::NumberToUInt64(tarn::script::ReadNumber(L, top, top >= 2, 0.0));
    const auto* address = reinterpret_cast<const void*>(static_cast<uintptr_t>(ref));
    if (!address)
        return nullptr;
    for (GenericState* state : Game::Engine().GetStack())
        if (ObjectsOf(*state).poolManager.HoldsObject(address))
            return reinterpret_cast<GameObject*>(static_cast<uintptr_t>(ref));
    return nullptr;
}

}  // namespace

void RegisterLuaObjectClass() {
    const std::string name = "LuaObject";
    RegisterClass<LuaObject>(name, MakeLuaObject);
    tarn::api::RegisterGameObjectMembers<LuaObject>(
        name, {"Destroy", "Kill",         "SetX",      "SetY",     "GetY",     "GetX",         "GetSolid",
               "SetSolid", "SetWidth",    "GetWidth",  "SetHeight", "GetHeight", "SetBox",      "GetBox",
               "GetPoolIndex", "GetMyRef", "GetMyObj", "SetSpeed", "GetSpeed", "SetStep",      "GetStep",
               "SetData",  "GetData",     "NotifyDamage", "NotifyCollision", "Render", "Update", "IsDead",
               "Is",       "hasPerspective"});
    RegisterField<LuaObject>("solid", &GameObject::solid);
    RegisterField<LuaObject>("speed", &GameObject::speed);
    RegisterField<LuaObject>("step", &GameObject::step);
    RegisterField<LuaObject>("forceUpdate", &LuaObject::forceUpdate);
    RegisterField<LuaObject>("active", &LuaObject::active);
    RegisterField<LuaObject>("forceRender", &LuaObject::forceRender);
    RegisterField<LuaObject>("perspective", &LuaObject::perspective);
}

void RegisterGameObjectConstructor() {
    RegisterBorrowedClass<GameObject>("GameObject", FindGameObject);
}

void RegisterGameObjectMethods() {
    const std::string name = "GameObject";
    tarn::api::RegisterGameObjectMembers<GameObject>(
        name, {"Is",       "GetMyRef", "GetHash",  "SetX",     "SetY",        "GetY",        "GetX",
               "SetWidth", "GetWidth", "SetHeight", "GetHeight", "SetBox",    "GetBox",      "GetSolid",
               "SetSolid", "Kill",     "SetSpeed", "GetSpeed", "SetStep",     "GetStep",     "SetData",
               "GetData",  "hasPerspective", "forceRender", "forceUpdate", "NotifyDamage", "NotifyCollision",
               "Render",   "Update",   "IsDead"});
    RegisterField<GameObject>("solid", &GameObject::solid);
    RegisterField<GameObject>("step", &GameObject::step);
}

void RegisterLuaObjectBindings() {
    if (!SharedLuaState())
        return;
    RegisterLuaObjectClass();
    RegisterLuaGameStateClass();
    RegisterGameObjectConstructor();
    RegisterStateTable();
    RegisterGameObjectMethods();
    RegisterTypeNames();
    RegisterStateObjectQuery();
}

void InstallGameLuaStartApi() {
    AddScriptRegistrar(RegistrarSlot::LuaObject, RegisterLuaObjectBindings);
}
