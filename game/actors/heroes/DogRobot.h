#pragma once
// The hero driving the walking robot. It walks in on its own first, then
// walks, jumps and makes one air dash per jump (sideways or up); nothing
// hurts it. A on the ground while holding down lets the hero climb out: the
// hero on foot hops out, the robot ends and a new robot block is left where
// it stood, so that the hero can climb in again.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "engine/math/GenericPoint.h"
#include "game/actors/heroes/GenericPlayer.h"

class DogRobot : public GenericPlayer {
public:
    static constexpr const char* kTypeName = "DogRobot";
    static constexpr const char* kSheet = "kestrun:kestrun_robot.png";
    static constexpr const char* kJetSheet = "kestrun:fx dogrobo1.png";
    static constexpr int32_t kMaxHealth = 20;
    // The robot block left behind waits this long before it takes the hero.
    static constexpr float kBlockDelay = 10.0f;
    static constexpr float kDashTime = 3.3f;
    static constexpr float kDashSpeed = 19.0f;
    static constexpr float kUpDashSpeed = -16.0f;

    enum Row : int32_t { kWalkIn = 2, kStill = 3, kWalk = 4, kJump = 5, kFall = 6, kAirDash = 7 };

    // A pool slot: members only, dead.
    DogRobot();
    // The robot at (x, y), walking in.
    DogRobot(float x, float y);
    DogRobot(const DogRobot&) = default;
    DogRobot& operator=(const DogRobot&) = default;
    ~DogRobot() override = default;

    void Update(float dt) override;
    void Render() override;
    bool IsDead() override { return health <= 0; }
    // Rides belts and moving platforms.
    void NotifyCollision(GameObject* other) override;
    void Shutdown() override { health = 0; }

    bool intro = true;
    float introTime = 8.0f;
    bool canAirDash = false;
    float frameTime = 1.4f;
    float frameLeft = 2.4f;
    int32_t frameCount = 3;
    float fallSpeed = 0.0f;
    float dashTime = 0.0f;
    GenericPoint<float> dashSpeed;
    Sprite sheet;
    Sprite fx;
    bool onGround = true;
    int32_t row = kWalkIn;
    int32_t frame = 0;
    int32_t fxFrame = 0;
    int32_t fxRow = 0;

private:
    void SetRow(int32_t newRow, int32_t frames);
    void Animate(float dt);
    void WalkIn(float dt);
    // Clips the move against the blocks and the creatures and stops at
    // contact with either.
    void Clip(float& vx, float& vy, float dt);
    // False when the hero climbed out and the update must end.
    bool PressA();
    // The hero on foot hops out; false (the robot stays) when no pool took
    // the hero.
    bool ClimbOut();
    // Moves by the carrier's step unless that runs into the blocks.
    bool RideStep(GameObject* carrier);
};
