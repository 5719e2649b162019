#pragma once
// The fire boss. It waits at its spawn point until the hero walks into the
// strip to its left, locks the camera to its arena, rises and hovers while
// its health bar fills. Then it patrols between the walls and strikes: a
// fan of fireballs, a charge that sprays fireballs, a column of fire
// whirls, and every third time a long sequence (a ring of orbiting
// fireballs, a drop, a hop back, the ring let go and a landing) that ends
// with it stunned and open to a combo.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class FlamingoHuricane;

class FlamingFlamingo : public Boss {
public:
    static constexpr const char* kTypeName = "FlamingFlamingo";
    static constexpr const char* kSheet = "kestrun:fogo/flaming flamingo.png";
    static constexpr const char* kStunSound = "sound:yay4.wav";

    // The states (behaviorId).
    static constexpr int32_t kWaiting = -1;
    static constexpr int32_t kRising = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kIdle = 3;
    static constexpr int32_t kPatrol = 65;
    static constexpr int32_t kAttack = 66;
    // The attacks (attackId): the fan, the charge, the whirls, and the
    // sequence of the ring, the drop and hop, the landing and the rise.
    static constexpr int32_t kFan = 1;
    static constexpr int32_t kCharge = 2;
    static constexpr int32_t kWhirls = 3;
    static constexpr int32_t kRing = 4;
    static constexpr int32_t kHopBack = 5;
    static constexpr int32_t kLanding = 6;
    static constexpr int32_t kRise = 7;

    // How far left of it the hero wakes it.
    static constexpr float kWakeStrip = 128.0f;
    // How high over its spawn point it hovers.
    static constexpr float kHoverHeight = 36.0f;

    // A pool slot: dead.
    FlamingFlamingo();
    // At the map position, 18 × 32, waiting.
    FlamingFlamingo(float x, float y);
    FlamingFlamingo(const FlamingFlamingo&) = default;
    FlamingFlamingo& operator=(const FlamingFlamingo&) = default;
    ~FlamingFlamingo() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;

    int32_t behaviorId = kWaiting;
    bool ringRelease = false;  // the orbiting fireballs fly off while set
    int32_t stunHits = 0;
    int32_t attackCount = 0;  // attacks since the last sequence
    int32_t attackId = 0;
    float attackTimer = 0.0f;
    float cooldown = 0.0f;
    bool dirFlag = true;
    bool turned = false;  // the patrol turned at a wall this frame
    float bobOffset = 0.0f;
    float bobPhase = 0.0f;
    float baseY = 0.0f;
    bool hovering = false;
    RandomBag attackBag{3};
    Animation animation;
    float speedX = 0.0f;
    float speedY = 0.0f;
    Sprite comboSign;
    Sprite sprite;
    float fillTimer = 0.0f;
    GenericPoint<float> spawn;
    GenericPoint<float> jumpStart;
    FlamingoHuricane* lastWhirl = nullptr;  // not owned: the last whirl made

private:
    void ComboReaction(float dt);
    void RunState(float dt);
    void Wait();
    void Rise(float dt);
    void Idle();
    void Patrol(float dt);
    void BackToIdle(float wait);
    // The row of the animation, restarted; a negative time keeps the frame
    // time.
    void Play(int32_t row, int32_t frames, bool repeat, float time = -1.0f);
    bool RowEnded(int32_t row) const;
    void Attack(float dt);
    void Fan();
    void Charge(float dt);
    void Whirls();
    void Ring(float dt);
    void HopBack(float dt);
    void Landing(float dt);
    // The hop from the wall back to the spawn x; true once there.
    bool Hop(float dt, bool neverLower);
    // True when the box moved by the speed touches a solid block.
    bool MovedIntoWall(float dt);
    // The speeds clipped against the level's blocks.
    void Clip(float dt);
    void Ball(float x, float y, int32_t index, bool aimed);
    float CentreX() const { return box.x + box.w * 0.5f; }
    float CentreY() const { return box.y + box.h * 0.5f; }
    float HeroCentreX() const;
};
