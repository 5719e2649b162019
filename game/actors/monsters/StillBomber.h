#pragma once
// A robot of the cold places that stands where it is and throws fused bombs
// in an arc at a hero who comes close. Struck while winding up it drops a
// bomb at its own feet; caught in one of its own blasts it dies at once.
#include <cstdint>

#include "game/actors/monsters/Monster.h"

class StillBomber : public Monster {
public:
    static constexpr const char* kTypeName = "StillBomber";
    static constexpr const char* kSheet = "kestrun:cold/bomber.png";
    static constexpr const char* kEffect = "kestrun:fx melee robot.png";
    static constexpr const char* kHitSound = "sound:porrada.wav";
    static constexpr const char* kExplosion = "kestrun:fx explosao big.png";
    // The blow of a bomb's blast: exactly what kills a bomber outright.
    static constexpr int32_t kBlast = 5;
    // The class states.
    static constexpr int32_t kHurt = 5;
    static constexpr int32_t kWaiting = 7;
    static constexpr int32_t kAttackRow = 8;
    static constexpr int32_t kThrowing = 10;
    static constexpr int32_t kHolding = 999;
    // The sheet rows.
    static constexpr int32_t kWindUpRow = 1;
    static constexpr int32_t kThrowRow = 2;
    static constexpr int32_t kHurtRow = 3;
    // The row of its pieces in the big death sheet.
    static constexpr int32_t kDeathRow = 7;

    // A pool slot: dead. LoadSprites makes it a bomber where its box is.
    StillBomber();
    StillBomber(const StillBomber&) = default;
    StillBomber& operator=(const StillBomber&) = default;
    ~StillBomber() override = default;

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void LoadSprites() override;
    void AnimationEnd() override;
    bool OnAttack() override { return false; }
    void MyBehavior(float dt, float* sxp, float* syp) override;
    void LateUpdate(float dt) override;

    bool halves = false;
    bool dropBomb = false;
    bool nearRange = false;

private:
    void Throw(float vx, float vy);
    void FaceHero(const GameObject& hero);
};
