#pragma once
// A level object whose behaviour is written in Lua: every operation of the
// object is handed to the function of the same name on its object table
// ("OnUpdate", "OnRender", "OnIsDead", "OnIs", "OnNotifyCollision",
// "OnNotifyDamage", "OnNotifyInPool"). Scripts make one with LuaObject(x, y),
// which puts it in the current state's LuaObject pool.
#include <cstdint>

#include "objects/GameObject.h"

class LuaObject : public GameObject {
public:
    static constexpr const char* kTypeName = "LuaObject";

    LuaObject();
    LuaObject(const LuaObject&) = default;
    LuaObject& operator=(const LuaObject&) = default;
    ~LuaObject() override;

    void Update(float dt) override;
    void Render() override;
    // Dead while not active; else "OnIsDead" decides, and every answer but
    // false (nil, a failed call) counts as dead.
    bool IsDead() override;
    void Kill() override;
    void NotifyCollision(GameObject* other) override;
    // The own type number is true; else "OnIs" decides as in IsDead.
    bool Is(int32_t type) override;
    // The amount is not handed on: the hook gets the source only.
    void NotifyDamage(GameObject* source, int32_t amount) override;
    bool canForceUpdate() override { return forceUpdate; }
    int32_t hasPerspective() override { return perspective; }
    bool canForceRender() override { return forceRender; }
    void NotifyInPool(BasepoolBase* pool) override;

    int32_t perspective = 0;  // the draw key; 0 draws in order of y
    bool active = false;
    bool forceUpdate = false;
    bool forceRender = false;
};
