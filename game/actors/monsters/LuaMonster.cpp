#include "game/actors/monsters/LuaMonster.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"
#include "script/runtime/LuaCaller.h"

namespace {

// CallFromField's answer for a callback that returned true.
constexpr int kClaimed = 1;
// Its answer for no script state or a failed call.
constexpr int kFailed = -2;

constexpr float kPieceSpeedX = 1.5f;
constexpr float kPieceSpeedY = -3.0f;
constexpr int32_t kExplosionFrames = 6;
constexpr float kExplosionFrameTime = 1.0f;
// The class state a finished native death leaves.
constexpr int32_t kDeadState = 7;

}  // namespace

LuaMonster::LuaMonster() {
    OBJ_REGISTER();
    health = 0;
}

LuaMonster::LuaMonster(float x, float y) : Monster(x, y, kClassNumber, 0) {
    OBJ_REGISTER();
    todo = 0;
    // This class's update runs the freeze before its script is asked.
    comboFreeze = false;
}

void LuaMonster::Update(float dt) {
    if (GameWide().comboState != 0) {
        ComboFreezeStep(dt);
        return;
    }
    if (CallFromField("OnUpdate", this, dt) == kClaimed)
        return;
    Monster::Update(dt);
}

void LuaMonster::Render() {
    if (CallFromField("OnRender", this) == kClaimed)
        return;
    Monster::Render();
}

void LuaMonster::NotifyDamage(GameObject* source, int32_t amount) {
    if (CallFromField("OnNotifyDamage", this, source, amount) == kClaimed)
        return;
    Damaged(source, amount);
    if (amount != 0 && amount != kDashBlow && BlinkOnDamage)
        blinkDuration = blinkDefautDuration;
    if (!IsDead())
        return;
    // A hit on an enemy that is dead already counts again: the hit, not
    // the enemy, is what scores.
    GameWide().score += scorePerKill;
    Die(source);
}

void LuaMonster::Damaged(GameObject* source, int32_t amount) {
    if (amount == kDashBlow)
        return;
    if (CallFromField("OnDamaged", this, source, amount) != kClaimed)
        health -= amount;
}

void LuaMonster::Die(GameObject*) {
    if (CallFromField("OnDie", this) == kClaimed)
        return;
    const float x = box.x - 2.0f;
    const float y = box.y - 4.0f;
    if (PoolManager* pools = blocks::Pools()) {
        pools->Create<HalfDead>(HalfDead(x, y, {kPieceSpeedX, kPieceSpeedY}, fxDeadMob, 1, fxDeadMobIsBig, false, 0));
        pools->Create<HalfDead>(HalfDead(x, y, {-kPieceSpeedX, kPieceSpeedY}, fxDeadMob, 0, fxDeadMobIsBig, false, 0));
    }
    SpawnAnimatedParticle(tarn::TruncateToInt(box.x + 4.0f), tarn::TruncateToInt(box.y + 4.0f),
                          0.0f, 0.0f, kExplosionFrames, kExplosionFrameTime, 0, HalfDead::kExplosion);
    todo = kDeadState;
    sprY = 0;
}

void LuaMonster::Attack() {
    CallFromField("Attack", this);
}

void LuaMonster::AnimationEnd() {
    CallFromField("OnAnimationEnd", this);
}

void LuaMonster::PrepareAttackIdle() {
    CallFromField("OnPrepareAttackIdle", this);
}

bool LuaMonster::OnAttack() {
    // A failing script ends the attack rather than leave the enemy stuck in it.
    const int answer = CallFromField("OnAttack", this);
    return answer == kClaimed || answer == kFailed;
}

void LuaMonster::ChangeDir(GenericRect<float> ahead) {
    CallFromField("OnChangeDir", this, ahead);
}

void LuaMonster::MyBehavior(float dt, float* moveX, float* moveY) {
    checkDelay -= dt;
    // The speeds go by value: the script moves the enemy through its sx and
    // sy fields, which are what the pointers point at.
    CallFromField("MyBehavior", this, dt, *moveX, *moveY);
}
