#pragma once
// The giant hovering robot of the last stage. It is fought like a boss but
// built as an enemy: it is never the level's main or active boss and its
// death goes to the level script ("openTree"), not to the level's boss end.
// It walks a short way in and then, after every pause, takes one of four
// attacks from a bag: two are carried out by its hand (a low sweep, and a
// rise-aim-slam), one is a volley of large falling missiles and one a
// slanted laser swept left and back. Only a 4 x 4 weak spot on its face,
// struck by the hero's sword, hurts it; when its health is gone it sinks
// away with explosions and then calls the script.
#include <cstdint>

#include "engine/audio/Sound.h"
#include "engine/image/Sprite.h"
#include "game/world/RandomBag.h"
#include "game/actors/monsters/Monster.h"

class BasepoolBase;
class TitanHand;

class TitanBot : public Monster {
public:
    static constexpr const char* kTypeName = "TitanBot";

    // The phases (`phase`).
    static constexpr int32_t kWalkIn = 0;
    static constexpr int32_t kChoose = 1;
    static constexpr int32_t kVolleyWindUp = 2;
    static constexpr int32_t kVolley = 3;
    static constexpr int32_t kVolleyRest = 4;
    static constexpr int32_t kVolleyEnd = 5;
    static constexpr int32_t kLaserWindUp = 10;
    static constexpr int32_t kLaserCharge = 11;
    static constexpr int32_t kBeam = 12;
    static constexpr int32_t kSweepLeft = 13;
    static constexpr int32_t kSweepBack = 14;
    static constexpr int32_t kLaserEnd = 15;
    static constexpr int32_t kHandSweep = 121;
    static constexpr int32_t kHandSlam = 122;
    static constexpr int32_t kDying = 999;
    // The attacks of the bag, in its order.
    static constexpr int32_t kAttackSweep = 0;
    static constexpr int32_t kAttackSlam = 1;
    static constexpr int32_t kAttackVolley = 2;
    static constexpr int32_t kAttackLaser = 3;
    // The health that marks a titan sinking: hits pass it by.
    static constexpr int32_t kSinkingHealth = 999;
    // How long a launched missile takes to come down, and what the laser
    // costs the hero.
    static constexpr float kMissileDelay = 10.0f;
    static constexpr int32_t kLaserDamage = 6;

    static constexpr const char* kOpenTree = "openTree";
    static constexpr const char* kHitSound = "sound:hit7.wav";
    static constexpr const char* kRefusedSound = "sound:invulnerability.wav";

    // A pool slot: dead, no pictures.
    TitanBot();
    // At (x, y): it will walk 40 pixels left before it fights.
    TitanBot(float x, float y);
    TitanBot(const TitanBot&) = default;
    TitanBot& operator=(const TitanBot&) = default;
    ~TitanBot() override = default;

    void Update(float dt) override;
    void Render() override;
    void NotifyCollision(GameObject*) override {}
    // Also silences the laser: a titan ended from outside (the level's
    // restart) no longer updates to stop it.
    void Kill() override;
    bool canForceUpdate() override { return true; }
    int32_t hasPerspective() override { return 999; }
    bool canForceRender() override { return false; }
    // Makes the hand in the same state's pools.
    void NotifyInPool(BasepoolBase* pool) override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;

    // The weak spot in level pixels.
    GenericRect<float> WeakSpot() const { return {box.x - 6.0f, box.y, 4.0f, 4.0f}; }
    // The laser beam before its turn (it is tested turned by 135 degrees).
    GenericRect<float> Beam() const { return {box.x - 80.0f, box.y + 75.0f, 90.0f, 6.0f}; }
    // The hand when it was made and still lives; null otherwise.
    TitanHand* LiveHand() const;

    TitanHand* hand = nullptr;
    int32_t standX = 0;
    int32_t sinkY = 0;
    float baseY = 0.0f;
    float timer = 0.0f;
    float subTimer = 0.0f;
    int32_t volleyCount = 0;
    int32_t sweepTargetX = 0;
    float bobPhase = 0.0f;
    float flashTimer = 0.0f;
    int32_t phase = kWalkIn;
    Sprite lowerFx;
    Sprite groundFx;
    Sprite laserSprite;
    Sprite eyeSprite;
    Sound laserSound;
    RandomBag attacks{4};
    // Which stay in a pool slot this is (0 for a prototype): the missiles
    // of a volley come down only for the titan that launched them.
    uint32_t pooledSerial = 0;

private:
    void PhaseStep(float dt);
    void Choose();
    void Launch();
    void LaserStep(float dt);
    void SweepStep(float dt);
    void DyingStep(float dt);
    // Restarts the body on a row of its sheet; a negative frame time or
    // repeat limit keeps the one before.
    void PlayBody(int32_t row, int32_t frames, float frameTime, int32_t stay);
    void BackToRest();
    bool PassComplete() const { return sprite.loopCount >= sprite.repeatLimit; }
};

