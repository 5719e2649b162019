#pragma once
// The pickup the level's map places: a small health refill, an extra life,
// or the level's collectable disk. It waits in place, animated, until the
// current player touches it; then it is taken, plays a jingle and gives its
// effect.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "objects/GameObject.h"

class HealthItem : public GameObject {
public:
    static constexpr const char* kTypeName = "HealthItem";
    // The kinds a map cell names; any other number is a health refill.
    static constexpr int32_t kKindLife = 1;
    static constexpr int32_t kKindDisk = 2;
    static constexpr const char* kDiskSheet = "kestrun:item disq.png";
    static constexpr const char* kLifeSheet = "kestrun:item vida.png";
    static constexpr const char* kRefillSheet = "kestrun:item hp.png";
    static constexpr const char* kDiskSound = "sound:yay5.wav";
    static constexpr const char* kLifeSound = "sound:yay3.wav";
    static constexpr const char* kRefillSound = "sound:yay1.wav";
    // What the player is given: NotifyDamage with a negative amount is a gift.
    static constexpr int32_t kExtraLifeGift = -9999;
    static constexpr int32_t kRefillGift = -5;
    static constexpr float kDiskBobSpeed = 0.4f;
    static constexpr float kSparklePeriod = 15.0f;
    // A disk's box reaches this far above the place it is drawn at.
    static constexpr float kDiskReach = 50.0f;

    // A taken item: what a pool is made of.
    HealthItem();
    // An item of the kind at the cell position (x, y). A disk of a level that
    // hides none, or whose disk was collected before, is taken at once.
    HealthItem(float x, float y, int32_t kind);
    HealthItem(const HealthItem&) = default;
    HealthItem& operator=(const HealthItem&) = default;
    ~HealthItem() override;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return taken; }
    void Kill() override { taken = true; }

    float sparkleTimer = 0.0f;  // time units until the disk plays its animation again
    float bobPhase = 0.0f;      // radians
    float bobSpeed = 0.0f;      // bobPhase gained per time unit
    bool disk = false;
    bool extraLife = false;
    bool taken = true;
    Sprite sprite;

private:
    // The player took the item: its effect and its jingle.
    void GiveTo(GameObject& player);
};
