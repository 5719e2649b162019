#pragma once
// The mole boss with throwing stars. It waits for the hero to come near,
// drops in from above with a thud, pins the camera to its arena and fills
// its health bar; then it chooses among a spinning dash from wall to wall,
// a jump over the hero ending in a dive and a stunned spin, a jump with a
// star thrown from the top of the arc, a boomerang star and a plain jump to
// the other side of its arena. Unlike the other bosses it only updates
// while it is inside the camera's update zone.
#include <cmath>
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/world/RandomBag.h"
#include "game/actors/bosses/Boss.h"

class MoleNinja : public Boss {
public:
    static constexpr const char* kTypeName = "MoleNinja";
    static constexpr const char* kSheet = "kestrun:moleninja.png";
    static constexpr const char* kEffectSheet = "kestrun:fx moleboss.png";
    static constexpr const char* kThudSound = "sound:phat.wav";
    static constexpr const char* kSpinSound = "sound:spin.wav";
    static constexpr const char* kStarSound = "sound:shuriken.wav";
    static constexpr const char* kStunSound = "sound:yay4.wav";

    // The states (behaviorId).
    static constexpr int32_t kWaiting = 0;
    static constexpr int32_t kDropping = 1;
    static constexpr int32_t kFilling = 2;
    static constexpr int32_t kChoosing = 3;
    static constexpr int32_t kJumpWindUp = 6;
    static constexpr int32_t kJumpAcross = 7;
    static constexpr int32_t kLanded = 8;
    static constexpr int32_t kBoomerangWindUp = 9;
    static constexpr int32_t kBoomerang = 10;
    static constexpr int32_t kSpinWindUp = 12;
    static constexpr int32_t kSpinDash = 13;
    static constexpr int32_t kThrowWindUp = 14;
    static constexpr int32_t kThrowJump = 15;
    static constexpr int32_t kThrowing = 16;
    static constexpr int32_t kThrowFall = 17;
    static constexpr int32_t kDiveWindUp = 19;
    static constexpr int32_t kDiveJump = 20;
    static constexpr int32_t kDive = 21;
    static constexpr int32_t kStuck = 22;
    static constexpr int32_t kRecover = 23;
    static constexpr int32_t kComboed = 24;

    // It wakes when the hero's centre comes this close to its own.
    static constexpr float kWakeDistance = 100.0f;
    // Its arena: from the spawn point this far to the left.
    static constexpr float kArenaWidth = 128.0f;
    // A jump ends within this distance of its target; the plain jump's
    // landing holds its pose this long, the fall after a throw's less.
    static constexpr float kLandingReach = 2.0f;
    static constexpr float kJumpLanding = 2.0f;
    static constexpr float kThrowLanding = 1.2f;

    // A pool slot: dead.
    MoleNinja();
    // At the map position (x, y): it stands one tile lower, 16 × 16.
    MoleNinja(float x, float y);
    MoleNinja(const MoleNinja&) = default;
    MoleNinja& operator=(const MoleNinja&) = default;
    ~MoleNinja() override = default;

    void Update(float dt) override;
    void Render() override;
    // Its own boomerang, back in its hands, ends the wait for it.
    void NotifyCollision(GameObject* other) override;
    void NotifyDamage(GameObject* source, int32_t amount) override;
    // Only on camera.
    bool canForceUpdate() override { return false; }

    int32_t behaviorId = kWaiting;
    bool landingPending = false;
    float dropSpeed = 1.0f;
    bool shotFired = false;
    float arcA = 0.0f;
    float arcB = 0.0f;
    float arcBaseY = 0.0f;
    float entryOffset = -128.0f;  // drawn this far above its box while it drops in
    float fallSpeed = 10.0f;
    int32_t dir = 1;  // 1 faces and moves left, 0 right
    GenericPoint<float> jumpFrom;
    GenericPoint<float> jumpTo;
    GenericPoint<float> spawn;
    Sprite sprite;
    Sprite effectSprite;
    Sprite comboSign;
    RandomBag attackBag{5};
    // Its own frame clock; a negative frame count holds the frame.
    int32_t frame = 0;
    int32_t row = 0;
    int32_t frameCount = 0;
    float frameTime = 0.0f;
    float frameTimeMax = 0.0f;
    float timer = 0.0f;
    GenericRect<float> arenaRect;
    bool effectVisible = false;
    int32_t effectOffsetX = 0;
    int32_t effectOffsetY = 0;
    int32_t effectRow = 0;
    int32_t effectFrame = 0;
    int32_t effectFrameCount = 0;
    float effectFrameTime = 0.0f;

private:
    // The fall speed of this frame, which the state may change or cancel.
    struct Move {
        float x = 0.0f;
        float y = 0.0f;
        bool apply = true;
    };

    void ComboReaction(float dt);
    void Animate(float dt);
    void RunState(float dt, Move& move);
    void Wait();
    void Drop(float dt);
    void Fill(float dt);
    void Choose(float dt);
    void SetRow(int32_t newRow, int32_t frames, float time);
    void SetEffect(int32_t newRow, int32_t frames);
    // A jump from where it stands to the other end of its arena.
    void JumpSetUp();
    // Half the jump's length, and the distance left to its target measured
    // from the arc's base line.
    float HalfJump() const;
    float DistanceLeft() const;
    // One frame along the arc; then, in the states that land against
    // walls, back out of a solid block met near the arc's end or top. A
    // jump to where it already stands, or one at or past its target in the
    // way it moves, lands it at the target instead, holding the landing
    // pose for the given time.
    void ArcStep(float dt, int32_t newRow, float u, float landing = kJumpLanding);
    bool AtOrPastTarget() const;
    void LandAtTarget();
    void Idle();
    void SpinDash(float dt, Move& move);
    void Dive(float dt, Move& move);
    void Recover(float dt);
    // Back to the spin wind-up, facing the other way.
    void IntoSpin();
    void ThrowBoomerang();
    void ThrowAtHero();
    // The hero is hit for the amount when alive and inside the rectangle.
    void HitHero(GenericRect<float> area, int32_t amount);
    void Shake(float time, float interval);

    static GenericPoint<float> CentreOf(const GameObject& object) {
        return {object.box.x + object.box.w / 2.0f, object.box.y + object.box.h / 2.0f};
    }
    static float Distance(GenericPoint<float> a, GenericPoint<float> b) {
        return std::hypot(a.x - b.x, a.y - b.y);
    }
};
