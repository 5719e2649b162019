#pragma once
// The flame robot: it walks its ledge (never off it), and when the hero is
// close ahead it winds up for a while and then breathes a short flame that
// burns whoever stands in it.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class PyroBot : public Monster {
public:
    static constexpr const char* kTypeName = "PyroBot";
    static constexpr const char* kSheet = "kestrun:pyro robot.png";
    static constexpr const char* kEffectSheet = "kestrun:fx pyro robot.png";
    static constexpr int32_t kFlameDamage = 5;
    // Wraps of the wind-up before the flame, and the count that ends it.
    static constexpr float kFlameStart = 5.0f;
    static constexpr float kFlameEnd = 9.0f;
    // The class states.
    static constexpr int32_t kWalk = 1;
    static constexpr int32_t kAfterFlame = 2;
    static constexpr int32_t kWander = 3;
    static constexpr int32_t kHurt = 5;

    PyroBot();
    PyroBot(float x, float y);
    static PyroBot ForMap(float x, float y);

    void LoadSprites() override;
    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void AnimationEnd() override;
    // Burns the hero in the flame.
    void PrepareAttackIdle() override;
    bool OnAttack() override { return false; }
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    // The flame rectangle in front of the robot.
    GenericRect<float> FlameRect() const;

    float flameCount = 0.0f;
    float seeTimer = 0.0f;

private:
    void ShowFlameTip();
};
