/*
 * Hands each object operation to the Lua hook named after it. Kill only clears active, which
 * IsDead checks before asking the script. A new object is a unit box and circle at the origin and
 * is inactive, so it counts as dead until active is set.
 */
#include "objects/LuaObject.h"

#include "objects/binding/GameObjectTables.h"
#include "script/runtime/LuaCaller.h"

LuaObject::LuaObject() {
    // Stamps LuaObject's own type number, which Is answers without calling the script.
    OBJ_REGISTER();
    box = {0.0f, 0.0f, 1.0f, 1.0f};
    circle = Circle(0.0f, 0.0f, 1.0f);
}

LuaObject::~LuaObject() = default;

void LuaObject::Update(float dt) {
    CallFromField("OnUpdate", this, dt);
}

void LuaObject::Render() {
    CallFromField("OnRender", this);
}

bool LuaObject::IsDead() {
    if (!active)
        return true;
    return CallFromField("OnIsDead", this) != 0;
}

void LuaObject::Kill() {
    active = false;
}

void LuaObject::NotifyCollision(GameObject* other) {
    CallFromField("OnNotifyCollision", this, other);
}

bool LuaObject::Is(int32_t type) {
    if (type == typeNumber)
        return true;
    return CallFromField("OnIs", this, type) != 0;
}

void LuaObject::NotifyDamage(GameObject* source, int32_t) {
    CallFromField("OnNotifyDamage", this, source);
}

void LuaObject::NotifyInPool(BasepoolBase*) {
    CallFromField("OnNotifyInPool", this, poolIndex);
}
