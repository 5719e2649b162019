#pragma once
// The methods and fields that the game-object classes share in Lua. Each
// is a member call on the object behind the table, so virtual operations
// answer as the object's own class does.
#include <string>

#include "objects/GameObject.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace tarn::api {

// Box, solid flag, reference, type test and the virtual operations that
// every game-object class has under the same names.
template <typename T>
void RegisterSharedGameObjectMethods(const std::string& className) {
    RegisterMethod<T>(className, "GetX", &GameObject::GetX);
    RegisterMethod<T>(className, "Is", &GameObject::Is);
    RegisterMethod<T>(className, "GetMyRef", &GameObject::GetMyRef);
    RegisterMethod<T>(className, "SetX", &GameObject::SetX, false);
    RegisterMethod<T>(className, "SetY", &GameObject::SetY, false);
    RegisterMethod<T>(className, "GetY", &GameObject::GetY);
    RegisterMethod<T>(className, "SetWidth", &GameObject::SetWidth, false);
    RegisterMethod<T>(className, "GetWidth", &GameObject::GetWidth);
    RegisterMethod<T>(className, "SetHeight", &GameObject::SetHeight, false);
    RegisterMethod<T>(className, "GetHeight", &GameObject::GetHeight);
    RegisterMethod<T>(className, "SetBox", &GameObject::SetBox, false);
    RegisterMethod<T>(className, "GetBox", &GameObject::GetBox);
    RegisterMethod<T>(className, "GetSolid", &GameObject::GetSolid);
    RegisterMethod<T>(className, "SetSolid", &GameObject::SetSolid, false);
    RegisterMethod<T>(className, "Kill", &GameObject::Kill);
    RegisterMethod<T>(className, "hasPerspective", &GameObject::hasPerspective);
    RegisterMethod<T>(className, "NotifyDamage", &GameObject::NotifyDamage);
    RegisterMethod<T>(className, "NotifyCollision", &GameObject::NotifyCollision);
    RegisterMethod<T>(className, "Render", &GameObject::Render);
    RegisterMethod<T>(className, "Update", &GameObject::Update);
    RegisterMethod<T>(className, "IsDead", &GameObject::IsDead);
}

// Speed, step and the four free values, read and set as a whole.
template <typename T>
void RegisterMotionMethods(const std::string& className) {
    RegisterMethod<T>(className, "SetSpeed", &GameObject::SetSpeed, false);
    RegisterMethod<T>(className, "GetSpeed", &GameObject::GetSpeed);
    RegisterMethod<T>(className, "SetStep", &GameObject::SetStep, false);
    RegisterMethod<T>(className, "GetStep", &GameObject::GetStep);
    RegisterMethod<T>(className, "SetData", &GameObject::SetData);
    RegisterMethod<T>(className, "GetData", &GameObject::GetData);
}

}  // namespace tarn::api

// The common method set and the fields "solid", "speed" and "step" of a
// script game-object class whose class table exists already.
template <typename T>
void RegisterGameObjectClass(const std::string& className) {
    tarn::api::RegisterSharedGameObjectMethods<T>(className);
    RegisterMethod<T>(className, "GetHash", &GameObject::GetHash);
    RegisterMethod<T>(className, "canForceRender", &GameObject::canForceRender);
    RegisterMethod<T>(className, "canForceUpdate", &GameObject::canForceUpdate);
    RegisterField<T>("solid", &GameObject::solid);
    RegisterField<T>("speed", &GameObject::speed);
    RegisterField<T>("step", &GameObject::step);
}
