#pragma once
// The agile wolf boss of the cold level. It drops into a narrow arena when
// the hero comes up below and to its right, fills its health bar and then
// takes attacks from a bag: three pouncing slashes, two or three bounding
// leaps across the arena, or a spin up to a wall where it clings and either
// throws a looping blade or dives at the hero. Every few attacks it hangs
// at the top of a leap throwing volleys of spiralling blades, falls, and is
// dizzy and open to a combo for a while. A spinning wolf cannot be hurt.
#include <cstdint>

#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class Chakramwolf;
class Particle;

class Wolfang : public Boss {
public:
    static constexpr const char* kTypeName = "Wolfang";
    static constexpr const char* kBodySheet = "kestrun:cold/wolfang.png";
    static constexpr const char* kPounceTrail = "kestrun:cold/fx wolfang 1.png";
    static constexpr const char* kDiveSlash = "kestrun:cold/fx wolfang 3.png";
    static constexpr const char* kSlashSound = "sound:slash.wav";
    static constexpr const char* kThrowSound = "sound:slash2.wav";
    static constexpr const char* kDizzySound = "sound:yay4.wav";

    // behaviorId
    static constexpr int32_t kWaiting = -1;
    static constexpr int32_t kDropping = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kFighting = 3;
    static constexpr int32_t kRecovering = 66;

    // attackState: the first step of each attack.
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kPounce = 1;
    static constexpr int32_t kLeaps = 4;
    static constexpr int32_t kWallAttack = 10;
    static constexpr int32_t kWallThrow = 14;
    static constexpr int32_t kWallDive = 17;
    static constexpr int32_t kLeapBack = 21;
    static constexpr int32_t kLeaveWall = 23;
    static constexpr int32_t kStorm = 24;
    static constexpr int32_t kStormHang = 27;
    static constexpr int32_t kStormFall = 28;

    // It wakes for a hero below and right of it, within this distance and
    // at most this far below.
    static constexpr float kWakeDistance = 196.0f;
    static constexpr float kWakeBelow = 111.0f;
    // The arena's width, from where it lands to the far end.
    static constexpr float kArenaWidth = 96.0f;
    // Blades thrown in one storm volley, and the volleys of a storm.
    static constexpr int32_t kStormBlades = 4;
    static constexpr int32_t kStormVolleys = 6;
    // Passes of the dizzy row before the wolf can be comboed, and of the
    // combo-open row before it recovers.
    static constexpr int32_t kDizzyLoops = 5;
    static constexpr int32_t kOpenLoops = 3;

    // A pool slot: dead.
    Wolfang();
    Wolfang(float x, float y);
    Wolfang(const Wolfang&) = default;
    Wolfang& operator=(const Wolfang&) = default;
    ~Wolfang() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyDamage(GameObject* source, int32_t amount) override;

    int32_t behaviorId = kWaiting;
    Particle* slashEffect = nullptr;  // not owned; dropped once it dies
    GenericRect<float> arenaRect;     // the camera's target during the fight
    float speedX = 0.0f;
    float speedY = 0.0f;
    float fallSpeed = 0.0f;
    float timer = 0.0f;
    float attackDelay = 0.0f;
    // A leap's horizontal speed; during the storm, the volleys thrown.
    float arcSpeed = 0.0f;
    RandomBag attackBag{4};  // 0 pounce, 1 leaps, 2 and 3 wall attack
    RandomBag wallBag{2};    // 0 throw a blade, 1 dive
    bool spinning = false;   // a spinning wolf refuses every hit
    Sprite warningSprite;
    Sprite bodySprite;
    Sprite effectSprite;
    Animation animation;
    int32_t attackState = kIdle;
    int32_t hopCount = 0;     // pounces done; during the leaps, the leaps to make
    int32_t attackCount = 0;  // attacks since the last storm
    GenericRect<float> hitBox;
    GenericPoint<float> jumpFrom;
    GenericPoint<float> jumpTo;
    GenericPoint<float> arenaLeftPoint;
    GenericPoint<float> arenaRightPoint;
    int32_t leapsDone = 0;
    GameObject* blade = nullptr;  // not owned: the last blade thrown
    int32_t comboHitCount = 0;
    GenericPoint<float> drawOffset;

private:
    void ComboReaction(float dt);
    void Wake();
    void Drop(float dt);
    void Fight(float dt);
    void ChooseAttack(float dt);
    void Pounce(float dt);
    void Leaps(float dt);
    void WallAttack(float dt);
    void WallDive(float dt);
    void LeapBack(float dt);
    void LeaveWall(float dt);
    void Storm(float dt);
    void StormVolley();
    void StormFall(float dt);
    // The blade in the level's blade pool; null when the pool is full.
    GameObject* MakeBlade(const Chakramwolf& prototype);

    // Moves along the parabola from jumpFrom to jumpTo peaking `peak` high.
    void ArcStep(float peak);
    // Sets a leap from here to jumpTo: jumpFrom and its speed.
    void AimLeap();
    void AttackEnd(float delay);
    // Clips this frame's speeds against the level's blocks; false without
    // a level.
    bool Clip(float dt);
    void Square() { box.w = box.h; }
    void Strike();
};
