#pragma once
// One fragment of a destroyed enemy or boss: a cell of the sheet of death
// pictures (one row per kind of enemy, one column per fragment) that flies
// apart, falls and ends in a small explosion. A boss's fragments first stay
// where they are and burst with small explosions for a while.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "objects/GameObject.h"

class HalfDead : public GameObject {
public:
    static constexpr const char* kTypeName = "HalfDead";
    static constexpr const char* kSheet = "kestrun:fx dead mobs.png";
    static constexpr const char* kBigSheet = "kestrun:fx dead mobs big.png";
    static constexpr const char* kExplosion = "kestrun:fx explosao peq.png";
    static constexpr const char* kBoom = "sound:boom.wav";
    static constexpr float kLife = 10.0f;
    static constexpr float kFirstBurst = 2.0f;
    static constexpr float kBurstPeriod = 3.0f;

    // A dead fragment: what a pool is made of.
    HalfDead();
    // A fragment at (x, y), cut from the big sheet when big is set, bursting
    // in place first when explode is set.
    HalfDead(float x, float y, GenericPoint<float> fallSpeed, int32_t row, int32_t column, bool big, bool explode,
             int32_t xOffset);
    HalfDead(const HalfDead&) = default;
    HalfDead& operator=(const HalfDead&) = default;
    ~HalfDead() override;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return life <= 0.0f; }
    // Ends the fragment at once, without an explosion.
    void Kill() override { life = 0.0f; }
    // Fragments are updated wherever they are.
    bool canForceUpdate() override { return true; }

    // The width of one fragment in its sheet; every fragment is 32 high.
    int32_t FragmentWidth() const { return big ? 32 : 16; }

    bool explode = false;  // bursting in place
    bool big = false;
    float life = 0.0f;     // time units left in the fall
    float burstTimer = kFirstBurst;
    int32_t burstCount = 0;
    int32_t row = 0;       // the kind of enemy
    int32_t column = 0;    // which fragment
    Sprite sprite;
    GenericPoint<float> fallSpeed;
    int32_t xOffset = 0;   // added to the x of the burst explosions

private:
    void Burst(float dt);
    void Fall(float dt);
    // A small explosion, or with wide set a wide one, around the fragment.
    void BurstExplosion(bool wide);
    // Big fragments of column 1 boom, so a big death booms once, not once
    // per fragment.
    void BoomCheck();
};
