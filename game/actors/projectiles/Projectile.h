#pragma once
// The common frame of every shot: a picture, a flight (current speed,
// launch point and launch speed), a dead flag, the distance after which it
// is spent, an optional rule that ends it off screen and an owner whose
// side it is on. Each shot class moves itself, tests what it hits and
// draws itself; the base only answers when a shot is over and whom it may
// hurt.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "objects/GameObject.h"

class Projectile : public GameObject {
public:
    static constexpr const char* kTypeName = "Projectile";
    static constexpr float kMaxDistance = 180.0f;

    // Dead: a pool slot built this way is free until a shot is copied in.
    Projectile();

    // Over by its flag, by the distance flown from its launch point, or
    // (when it dies off screen) by its top-left corner leaving the update
    // zone, whose edges count as inside.
    bool IsDead() override;
    void Kill() override { dead = true; }
    // Every shot is also a Projectile.
    bool Is(int32_t type) override;
    // Shots fly wherever the camera is.
    bool canForceUpdate() override { return true; }
    // A hook no shot uses.
    virtual void Hook(GameObject* object, int32_t value);

    // Whether the shot may hurt the target: never when it is over, always
    // without an owner (or target), never the owner or what is on the
    // owner's side.
    bool CanDamage(GameObject* target);

    // Whose side the shot is on; not owned, compared and asked only.
    GameObject* owner = nullptr;
    bool dieOffScreen = false;
    Sprite sprite;
    // The shot's own flight speed, apart from the object's last-frame speed.
    GenericPoint<float> speed;
    GenericPoint<float> origin;
    GenericPoint<float> launchSpeed;
    bool dead = true;
    float maxDistance = kMaxDistance;
    int32_t frameColumn = 0;
    int32_t frameRow = 0;
};
