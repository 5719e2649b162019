#include "api/game/GameObjectMethods.h"
#include "api/game/GameRegistrars.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "objects/LuaObject.h"
#include "objects/TypeRegistry.h"
#include "objects/pool/StateObjects.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"
#include "script/runtime/ScriptRegistrars.h"

namespace {

// LuaObject(x, y): a live object at (x, y) in the current state's LuaObject
// pool, or nil when there is no state, no such pool or no free slot. The
// arguments are read from the last one back: LuaObject(5) is at (0, 5).
LuaObject* MakeLuaObject(lua_State* L) {
    static const std::string name = "LuaObject";
    PointCurrentFunctionName(name);
    const int top = lua_gettop(L);
    const int given = top - 1;  // after the class table
    const int32_t y = LuaReader<int32_t>::Read(L, top, given >= 1);
    const int32_t x = LuaReader<int32_t>::Read(L, top - 1, given >= 2);
    GenericState* state = Game::GetCurrentState();
    if (!state)
        return nullptr;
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

// The live objects of the current state (group -1) or of one of its
// groups, as their object tables.
std::vector<GameObject*> LiveObjects(int32_t group) {
    std::vector<GameObject*> live;
    GenericState* state = Game::GetCurrentState();
    if (!state)
        return live;
    const ObjectList list = ObjectsOf(*state).poolManager.GetObjects(group);
    for (int32_t i = 0; i < list.count; ++i)
        if (list.objects[i] && !list.objects[i]->IsDead())
            live.push_back(list.objects[i]);
    return live;
}

void RegisterLuaObjectClass() {
    const std::string name = "LuaObject";
    RegisterClass<LuaObject>(name, MakeLuaObject);
    RegisterMethod<LuaObject>(name, "Destroy", &GameObject::Kill);
    tarn::api::RegisterSharedGameObjectMethods<LuaObject>(name);
    RegisterMethod<LuaObject>(name, "GetPoolIndex", &GameObject::GetPoolIndex);
    RegisterMethod<LuaObject>(name, "GetMyObj", &GameObject::GetMyObj);
    tarn::api::RegisterMotionMethods<LuaObject>(name);
    RegisterField<LuaObject>("solid", &GameObject::solid);
    RegisterField<LuaObject>("speed", &GameObject::speed);
    RegisterField<LuaObject>("step", &GameObject::step);
    RegisterField<LuaObject>("forceUpdate", &LuaObject::forceUpdate);
    RegisterField<LuaObject>("active", &LuaObject::active);
    RegisterField<LuaObject>("forceRender", &LuaObject::forceRender);
    RegisterField<LuaObject>("perspective", &LuaObject::perspective);
}

void RegisterGameObjectMethods() {
    const std::string name = "GameObject";
    tarn::api::RegisterSharedGameObjectMethods<GameObject>(name);
    RegisterMethod<GameObject>(name, "GetHash", &GameObject::GetHash);
    RegisterMethod<GameObject>(name, "forceRender", &GameObject::canForceRender);
    RegisterMethod<GameObject>(name, "forceUpdate", &GameObject::canForceUpdate);
    tarn::api::RegisterMotionMethods<GameObject>(name);
    RegisterField<GameObject>("solid", &GameObject::solid);
    RegisterField<GameObject>("step", &GameObject::step);
}

}  // namespace

void RegisterLuaObjectBindings() {
    RegisterLuaObjectClass();
    // LuaGameState, with "Signal" of g_state, comes with the script-driven
    // states of the game flow.
    RegisterBorrowedClass<GameObject>("GameObject", FindGameObject);
    CreateGlobalTable("g_state");
    RegisterTableFunction("g_state", "GetTicks", [] {
        GenericState* state = Game::GetCurrentState();
        return state ? state->GetFrameCounter() : uint64_t{0};
    });
    RegisterGameObjectMethods();
    LambdaRegister("Typeof", [](const std::string& name) { return TypeRegistry::GetInstance().NumberOf(name); });
    LambdaRegister("Typename", [](int32_t number) { return TypeRegistry::GetInstance().NameOf(number); });
    RegisterTableFunction("g_state", "GetObjectFromPool", LiveObjects);
}

void InstallGameLuaStartApi() {
    AddScriptRegistrar(RegistrarSlot::LuaObject, RegisterLuaObjectBindings);
}
