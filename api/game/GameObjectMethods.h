#pragma once
// The methods and fields that the game-object classes share in Lua. Each
// is a member call on the object behind the table, so virtual operations
// answer as the object's own class does. Every class registers the members
// it has by name, in its own order.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/log/Console.h"
#include "objects/GameObject.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace tarn::api {

template <typename T>
struct GameObjectMembers {
    using Registrar = void (*)(const std::string& className, const std::string& name);
    struct Entry {
        std::string_view name;
        Registrar registrar;
    };

    // Setters of one value take (value, add = false): add adds the value
    // (or-s it, for the solid flag) instead of setting it.
    static constexpr Entry kEntries[] = {
        {"GetX", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetX); }},
        {"GetY", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetY); }},
        {"GetWidth", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetWidth); }},
        {"GetHeight", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetHeight); }},
        {"SetX", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetX, false); }},
        {"SetY", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetY, false); }},
        {"SetWidth",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetWidth, false); }},
        {"SetHeight",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetHeight, false); }},
        {"GetBox", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetBox); }},
        {"SetBox", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetBox, false); }},
        {"GetSolid", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetSolid); }},
        {"SetSolid",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetSolid, false); }},
        {"Is", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::Is); }},
        {"GetMyRef", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetMyRef); }},
        {"GetHash", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetHash); }},
        {"hasPerspective",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::hasPerspective); }},
        {"canForceRender",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::canForceRender); }},
        {"canForceUpdate",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::canForceUpdate); }},
        // The GameObject class's names of the same two operations.
        {"forceRender",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::canForceRender); }},
        {"forceUpdate",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::canForceUpdate); }},
        {"Kill", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::Kill); }},
        // LuaObject's other name of Kill.
        {"Destroy", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::Kill); }},
        {"Render", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::Render); }},
        {"Update", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::Update); }},
        {"IsDead", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::IsDead); }},
        {"NotifyDamage",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::NotifyDamage); }},
        {"NotifyCollision",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::NotifyCollision); }},
        {"SetSpeed",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetSpeed, false); }},
        {"GetSpeed", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetSpeed); }},
        {"SetStep",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetStep, false); }},
        {"GetStep", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetStep); }},
        // The slot is the index modulo 4 (-1 is the fourth).
        {"SetData", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::SetData); }},
        {"GetData", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetData); }},
        {"GetPoolIndex",
         [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetPoolIndex); }},
        // The object's table in the current state, as native code hands it over.
        {"GetMyObj", [](const std::string& c, const std::string& n) { RegisterGameMethod<T>(c, n, &GameObject::GetMyObj); }},
    };
};

// Registers the named members on the class table, in the order given.
template <typename T>
void RegisterGameObjectMembers(const std::string& className, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        bool found = false;
        for (const auto& entry : GameObjectMembers<T>::kEntries) {
            if (entry.name != name)
                continue;
            entry.registrar(className, std::string(name));
            found = true;
            break;
        }
        if (!found)
            PrintTaggedF("RegisterGameObjectMembers", "No game object member %s for %s", std::string(name), className);
    }
}

}  // namespace tarn::api

// The shared method set and the fields "solid", "speed" and "step" of a
// script game-object class (LuaBoss, LuaPlayer, LuaMonster) whose class
// table exists already.
template <typename T>
void RegisterGameObjectClass(const std::string& className) {
    tarn::api::RegisterGameObjectMembers<T>(
        className, {"GetX", "Is", "GetMyRef", "GetHash", "SetX", "SetY", "GetY", "SetWidth", "GetWidth", "SetHeight",
                    "GetHeight", "SetBox", "GetBox", "GetSolid", "SetSolid", "Kill", "hasPerspective", "canForceRender",
                    "canForceUpdate", "NotifyDamage", "NotifyCollision", "Render", "Update", "IsDead"});
    RegisterField<T>("solid", &GameObject::solid);
    RegisterField<T>("speed", &GameObject::speed);
    RegisterField<T>("step", &GameObject::step);
}
