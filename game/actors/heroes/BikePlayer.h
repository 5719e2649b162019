#pragma once
// The hero riding the motorbike through a stretch that scrolls on its own:
// the bike drives right by itself at the riding speed scripts keep in
// float storage 1, the player can only jump, and the bike crashes into what
// its front runs into. At a ramp the bike leaps, the hero jumps off as the
// hero on foot (walking on by itself) and the empty bike flies on until it
// hits something and explodes. Nothing hurts the bike; a life pickup still
// counts.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericRect.h"
#include "game/actors/heroes/GenericPlayer.h"

class BikePlayer : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "BikePlayer";
    static constexpr const char* kSheet = "kestrun:kestrun_moto.png";
    static constexpr const char* kSmoke = "kestrun:fumacinha_moto.png";
    static constexpr const char* kDeathImage = "kestrun:doge death.png";
    static constexpr const char* kBoomSound = "sound:boom.wav";
    static constexpr int32_t kMaxHealth = 20;
    // The riding speed's entry in the scripts' float storage.
    static constexpr int32_t kSpeedStorage = 1;
    static constexpr float kRidingSpeed = 14.0f;
    // After the bike is made it cannot crash for this long.
    static constexpr float kCrashGrace = 20.0f;
    // How far the camera's view leads ahead of the bike once it settles.
    static constexpr float kCameraLead = 44.0f;
    // The leap's first phase, as the ramp starts it.
    static constexpr float kLeapTime = 5.0f;

    enum DismountState : int32_t { kLeaping = 0, kHeroGone = 1, kHandOver = 2, kFalling = 3 };
    enum Row : int32_t { kRiding = 0, kJumping = 1, kLanding = 2, kEmpty = 3 };

    // A pool slot: members only, dead.
    BikePlayer();
    // The bike at (x, y), at full health, riding at 14 per time unit.
    BikePlayer(float x, float y);
    BikePlayer(const BikePlayer&) = default;
    BikePlayer& operator=(const BikePlayer&) = default;
    ~BikePlayer() override = default;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return health <= 0; }
    // Only a life pickup has an effect.
    void NotifyDamage(GameObject* source, int32_t amount) override;
    // The bike rides on wherever the camera looks.
    bool canForceUpdate() override { return true; }
    void NotifyInPool(BasepoolBase* pool) override;
    void Shutdown() override { health = 0; }

    // The ramp launches the bike: the leap begins.
    void StartLeap();

    bool jumpLocked = false;
    // 1: the opening of the ride, straight right at 14 per time unit.
    int32_t autoDrive = 0;
    float hitCooldown = kCrashGrace;
    GenericRect<float> ramBox;
    bool dismounting = false;
    float dismountTimer = 0.0f;
    int32_t dismountState = kLeaping;
    bool cameraSettled = false;
    float cameraLead = 0.0f;
    float frameTime = 0.9f;
    float frameLeft = 0.0f;
    int32_t frameCount = 2;
    Sprite sheet;
    Sprite smoke;
    float fallSpeed = 0.0f;
    bool onGround = false;
    int32_t row = kJumping;
    int32_t frame = 0;

private:
    void Animate(float dt);
    void Dismount(float dt);
    // Places the hero on foot that leaps off; false while no pool takes it.
    bool HandOver();
    void Ride(float dt);
    // The bike is wrecked: dead, with its rider's picture flying off and
    // three explosions. Once only.
    void Crash();
    // The empty bike hits something: dead, three explosions and a boom.
    void Explode();
    void Explosions();
    void SetCameraLead(float lead);
};
