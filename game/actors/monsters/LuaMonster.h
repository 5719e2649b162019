#pragma once
// An enemy whose behaviour is written in the level script. It keeps the
// whole enemy machinery of Monster (gravity, sweeps, terrain probes, the
// frame timer, the flash, the combo pull, drawing) and hands each class
// hook to the function of that name on its object table: OnUpdate,
// OnRender, OnNotifyDamage, OnDamaged and OnDie may answer true to take
// the native step over; Attack, OnAnimationEnd, OnPrepareAttackIdle,
// OnChangeDir and MyBehavior are only told; OnAttack ends the attack by
// answering true (or by failing). A missing function answers as false.
#include <cstdint>

#include "engine/image/Sprite.h"
#include "game/actors/monsters/Monster.h"

class LuaMonster : public Monster {
public:
    static constexpr const char* kTypeName = "LuaMonster";
    // The creature code the script constructor gives; nothing reads it.
    static constexpr int32_t kClassNumber = 99;

    // A pool slot: health 0, so dead.
    LuaMonster();
    // An enemy as scripts make it: the Monster at (x, y) with kind 0, its
    // death pieces on row 1 of the small sheet, the combo freeze done by
    // this class's own update.
    LuaMonster(float x, float y);
    LuaMonster(const LuaMonster&) = default;
    LuaMonster& operator=(const LuaMonster&) = default;
    ~LuaMonster() override = default;

    // The combo freeze, then OnUpdate, then (unless it answered true) the
    // Monster update.
    void Update(float dt) override;
    void Render() override;
    // OnNotifyDamage may take the hit over; otherwise the hit is taken, it
    // flashes, and a hit that leaves the enemy dead adds its worth to the
    // score and runs Die.
    void NotifyDamage(GameObject* source, int32_t amount) override;

    void Die(GameObject* killer) override;
    void Damaged(GameObject* source, int32_t amount) override;
    void Attack() override;
    void AnimationEnd() override;
    void PrepareAttackIdle() override;
    bool OnAttack() override;
    void ChangeDir(GenericRect<float> ahead) override;
    void MyBehavior(float dt, float* moveX, float* moveY) override;

    void SetSprite(Sprite picture) { sprite = picture; }
    // The hero bounces off a heavy enemy unharmed.
    void SetAsHeavy() { deadMobRow = kHeavyRow; }

    int32_t fxDeadMob = 1;        // the death pieces' row
    bool fxDeadMobIsBig = false;  // the death pieces come from the big sheet
};
