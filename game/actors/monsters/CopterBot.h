#pragma once
// The flying robots: a helicopter that hovers back and forth around where
// it was placed with a spinning rotor, and drops a pellet diagonally on a
// hero it sees below and ahead of it; and the same helicopter without the
// pellet. They fly through walls and blocks and do not fall, and a dashing
// hero's reflex blow does not hurt them.
#include <cstdint>

#include "engine/math/GenericPoint.h"
#include "game/actors/monsters/Monster.h"

class CopterBot : public Monster {
public:
    static constexpr const char* kTypeName = "CopterBot";
    static constexpr const char* kSheet = "kestrun:copterbot.png";
    static constexpr const char* kRotor = "kestrun:fx copterbot.png";
    // How far from home it flies before it turns back.
    static constexpr float kPatrolReach = 65.0f;
    static constexpr float kPatrolSpeed = 6.0f;
    // The sight cone, in radians, looking left (and right).
    static constexpr float kSightLeftFrom = 2.3038346f;
    static constexpr float kSightLeftTo = 2.3911011f;
    static constexpr float kSightRightFrom = 0.7330383f;
    static constexpr float kSightRightTo = 0.8203047f;
    static constexpr int32_t kSightReachSquared = 6400;
    static constexpr float kSightCentreReach = 100.0f;
    static constexpr float kCoolDown = 15.0f;
    // Its states.
    static constexpr int32_t kPatrol = 7;
    static constexpr int32_t kDrop = 9;
    static constexpr int32_t kCooling = 10;

    // A pool slot: dead.
    CopterBot();
    // A copter hovering around (x, y), as the map places one.
    CopterBot(float x, float y);

    void Render() override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void LoadSprites() override;
    void AnimationEnd() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    int32_t rotorFrame = 0;
    float rotorTimer = 1.0f;
    GenericPoint<float> home;

protected:
    // Turns the rotor by the time step.
    void SpinRotor(float dt);
    // Turns back far from home and flies on.
    void Patrol(float* sx);
    // The cool-down after a drop and the countdowns every update ends with.
    void CoolAndCount(float dt);
    // Whether the hero is within the sight cone below and ahead.
    bool SeesHero() const;
    // The row of its fragments in the death sheet.
    virtual int32_t DeadRow() const { return 3; }
};

// The helicopter without the pellet: it only patrols. Nothing on the map
// makes one.
class CopterDork : public CopterBot {
public:
    static constexpr const char* kTypeName = "CopterDork";
    static constexpr const char* kSheet = "kestrun:copterdork.png";

    CopterDork();
    CopterDork(float x, float y);

    void LoadSprites() override;
    void MyBehavior(float dt, float* sx, float* sy) override;

protected:
    int32_t DeadRow() const override { return 5; }
};
