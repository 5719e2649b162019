/*
 * A boss whose fight is written in the level script, behind a native shell. Each Update counts
 * down the fill and flash timers, lets ComboStep decide what a running combo leaves, then runs a
 * fill step in the three fill states or hands the frame to the script's OnUpdate. Render wraps
 * OnRender in the hit-flash program and then draws the combo sign. A hit must pass several gates
 * in turn (dash blows, the phase, OnPrepareDamage, immunity) before it flashes the boss and
 * reaches OnNotifyDamage.
 */
#include "game/actors/bosses/LuaBoss.h"

#include "engine/log/Console.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/binding/GameObjectTables.h"
#include "script/runtime/LuaCaller.h"

namespace {
constexpr int32_t kPlainCollision = -1;  // what OnNotifyCollision gets beside the object
// CallFromField's answer for a callback that returned false, or was missing.
constexpr int kRefused = 0;
}  // namespace

LuaBoss::LuaBoss() {
    OBJ_REGISTER();
}

// Delegating to the default constructor registers the object once, before the fields are set.
LuaBoss::LuaBoss(float x, float y) : LuaBoss() {
    box = {x, y, 16.0f, 21.0f};
    solid = false;
    dmg = 2;
    health = 1;
    masterBehaviorId = 0;
    behaviorId = -1;
    updateInCombo = false;
    sprite = blocks::LevelSprite(kWarningSheet);
}

void LuaBoss::NotifyInPool(BasepoolBase*) {
    GameWide().lastScriptBoss = this;
}

void LuaBoss::Update(float dt) {
    fillTimer -= dt;
    flashTimer -= dt;
    // A combo-locked boss (updateInCombo false) skips both the fill and OnUpdate for as long as a
    // combo runs.
    if (!ComboStep(dt))
        return;
    if (behaviorId == kFillHealth || behaviorId == kFillHeroHealth || behaviorId == kFillHealthKeepPhase)
        FillStep();
    else
        CallFromField("OnUpdate", this, dt);
}

bool LuaBoss::ComboStep(float dt) {
    const GameWideState& game = GameWide();
    // A comboState of 0 means no combo is running, so the update goes on as usual.
    if (game.comboState == 0)
        return true;
    if (game.comboStatus.target == this) {
        canCombo = false;
        CallFromField("OnComboUpdate", this, dt, game.comboState);
        // The script may have ended the combo on it meanwhile.
        PulledByCombo(dt);
        if (game.comboState >= kComboFinalStage)
            behaviorId = kComboed;
    }
    return updateInCombo;
}

void LuaBoss::FillStep() {
    GenericPlayer* hero = GetCurrentPlayer();
    // The fill holds the hero still while it runs; with no hero there is
    // nobody to hold or heal, and the fight waits for one.
    if (fillTimer > 0.0f || !hero)
        return;
    GameWide().activeBoss = this;
    hero->SetFreezee(true);
    const bool heroFill = behaviorId == kFillHeroHealth;
    // A reference to whichever health is filling, so the same increment, clamp and end serve the
    // boss's fill and the hero's.
    int32_t& filled = heroFill ? hero->health : health;
    filled += 1;
    fillTimer = kFillStep;
    PlaySoundAtObject(this, kHealthSound, 100.0f, 1.0f, {});
    // Each step adds one point and rearms the timer, so a fill from 0 takes kFullHealth steps,
    // kFillStep apart.
    if (filled < kFullHealth)
        return;
    ConsoleOut << "Activated lua\n";
    filled = kFullHealth;
    hero->SetFreezee(false);
    // The keep-phase fill leaves masterBehaviorId as it was, so a refill does not move the phase.
    if (behaviorId != kFillHealthKeepPhase)
        masterBehaviorId = kPhaseFight;
    behaviorId = kResting;
}

void LuaBoss::BindShader() {
    if (flashTimer > 0.0f)
        hitflash::Begin();
}

void LuaBoss::UnbindShader() {
    if (flashTimer > 0.0f)
        hitflash::End();
}

void LuaBoss::Render() {
    BindShader();
    CallFromField("OnRender", this);
    UnbindShader();
    DrawComboSign(sprite);
}

void LuaBoss::Kill() {
    CallFromField("OnKill", this);
    // Health and forcedAlive are set after OnKill, so the script cannot leave the boss alive.
    health = 0;
    forcedAlive = false;
}

void LuaBoss::NotifyCollision(GameObject* other) {
    CallFromField("OnNotifyCollision", this, other, kPlainCollision);
}

void LuaBoss::NotifyCollisionValue(GameObject* other, int32_t value) {
    CallFromField("OnNotifyCollision", this, other, value);
}

void LuaBoss::NotifyDamage(GameObject* source, int32_t amount) {
    // Dash blows, and any blow before the fight phase, stop here without reaching the script.
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    if (CallFromField("OnPrepareDamage", this, source, amount) == kRefused)
        return;
    if (immune) {
        RefuseBlow();
        return;
    }
    // Inside a combo the boss takes the blow without flashing.
    if (GameWide().comboState == 0)
        flashTimer = kFlashTime;
    CallFromField("OnNotifyDamage", this, source, amount);
}
