#pragma once
// The brawling robot: it walks towards the hero it has seen, punches when
// close and facing him, then wanders off for a while when the way back is
// blocked.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class MeleeBot : public Monster {
public:
    static constexpr const char* kTypeName = "MeleeBot";
    static constexpr const char* kSheet = "kestrun:melee robot.png";
    static constexpr const char* kEffectSheet = "kestrun:fx melee robot.png";
    static constexpr int32_t kPunchDamage = 5;
    // The class states.
    static constexpr int32_t kChase = 1;
    static constexpr int32_t kAfterPunch = 2;
    static constexpr int32_t kWander = 3;
    static constexpr int32_t kHurt = 5;

    MeleeBot();
    MeleeBot(float x, float y);
    static MeleeBot ForMap(float x, float y);

    void LoadSprites() override;
    void Die(GameObject* killer) override;
    // Turns to whoever hit it, then is knocked back.
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    // The punch lands on its second frame; never ends the attack itself.
    bool OnAttack() override;
    void AnimationEnd() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* sx, float* sy) override;

    float seeTimer = 0.0f;
};
