// The rival's sword duel: five exchanges on the combo's keys that his
// special move opens, each one a key window while he rushes in, a strike
// that lands on him or on the hero, and a pause before the next exchange
// from the other side.
#include <climits>

#include "engine/audio/Sound.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/bosses/Rival.h"
#include "game/world/ComboStatus.h"
#include "game/world/GameWideState.h"

namespace {

// The first key frame lasts kKeyWindow and each later one kKeyStep, so frame kLastKeyFrame comes
// at 2.6 + 4 × 0.5 = 4.6 and ends the exchange without a press.
constexpr float kKeyWindow = 2.6f;
constexpr float kKeyStep = 0.5f;
constexpr int32_t kLastKeyFrame = 5;
// The row the boss rushes in with and the one he strikes with.
constexpr int32_t kRushRow = 14;
constexpr int32_t kStrikeRow = 15;
constexpr int32_t kStanceRow = 16;

void PlayOnce(const char* sound) {
    Sound::PlayOnce(sound, false, 128, 0, {0.0f, 0.0f, 0.0f});
}

float CentreX(const GameObject& object) {
    return object.box.x + object.box.w / 2.0f;
}

}  // namespace

// Returns true only with comboState 0. Each duel state runs one step and returns false, as does
// any other combo state.
bool Rival::DuelAndCombo(float dt, GenericPlayer& hero) {
    // Drawn after everything else.
    depthKey = INT_MAX;
    GameWideState& game = GameWide();
    switch (game.comboState) {
    case 0:
        return true;
    case kDuelOpen:
        DuelOpen(hero);
        return false;
    case kDuelKeys:
        DuelKeys(dt, hero);
        return false;
    case kDuelStrike:
        DuelStrike(dt, hero);
        return false;
    case kDuelAfter:
        DuelAfter(dt, hero);
        return false;
    default:
        break;
    }
    ComboStatus& combo = game.comboStatus;
    if (combo.target != this)
        return false;
    // While the combo pulls him, he shows the pulled row and moves by speedUp × dt.
    if (combo.speedUp != 0.0f) {
        canCombo = false;
        animation.SetAnimation(13, 0, 1.1f);
        box.y += combo.speedUp * dt;
    }
    // Reached only in combo states outside the duel ones: the final stage sends him to kDuelReturn
    // and holds the camera on the arena.
    if (game.comboState >= kComboFinalStage) {
        flashTimer = 0.0f;
        behaviorId = kDuelReturn;
        timer = 5.0f;
        LockCameraOnArena(hero);
    }
    return false;
}

void Rival::DuelOpen(GenericPlayer& hero) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    box.y = hero.box.y - 8.0f;
    hero.EndDash();
    const float centre = CentreX(hero);
    // dir 0 puts him right of the hero and dir 1 left. Example: a hero centre of 100 with box.w 20
    // gives an x of 132 or 56.
    box.x = combo.dir == 0 ? centre + 42.0f - box.w / 2.0f : centre - 54.0f + box.w / 2.0f;
    animation.SetAnimation(kStanceRow, 1, 1.0f);
    combo.randomKey = combo.GenerateKey();
    hidden = false;
    // The rush row replaces the stance that was just set.
    Once(animation, kRushRow, 2, 2.0f);
    combo.rivalTimer = kKeyWindow;
    combo.keyFrame = 0;
    flip = combo.dir == 1 ? 0 : 1;
    // rivalPoint is where the rush path in DuelKeys starts.
    combo.rivalPoint = {box.x, box.y};
    combo.timer = 0.0f;
    combo.AttackTurn = false;
    combo.AttackReady = false;
    game.comboState = kDuelKeys;
}

void Rival::DuelKeys(float dt, GenericPlayer& hero) {
    ComboStatus& combo = GameWide().comboStatus;
    combo.rivalTimer -= dt;
    if (combo.rivalTimer <= 0.0f) {
        combo.keyFrame += 1;
        combo.rivalTimer = kKeyStep;
    }
    const int32_t key = PressedComboKey(false);
    // Only the first press of an exchange counts.
    if (key >= 0 && !combo.AttackReady) {
        combo.AttackReady = true;
        // The hero wins the exchange only with the generated key pressed before frame 6.
        combo.AttackTurn = key == combo.randomKey && combo.keyFrame < 6;
        PlayOnce(combo.AttackTurn ? kDuelHitSound : kDuelMissSound);
    }
    combo.timer += dt;
    const float t = combo.timer / 3.0f;
    // He drifts 7.1 across and 6 up per 3 units of combo.timer: at 4.6 that is about 10.9 and 9.2.
    box.x = combo.dir == 0 ? combo.rivalPoint.x - 7.1f * t : combo.rivalPoint.x + 7.1f * t;
    box.y = combo.rivalPoint.y - 6.0f * t;
    // Any press resolves the exchange at once, right or wrong.
    if (combo.keyFrame >= kLastKeyFrame || key >= 0)
        DuelResolve(hero);
}

void Rival::DuelResolve(GenericPlayer& hero) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    box.y = combo.rivalPoint.y + 1.0f;
    combo.keyFrame = kLastKeyFrame;
    Once(animation, kStrikeRow, 2, 0.8f);
    Once(effectAnimation, 4, 2, 0.8f);
    effectOffset = {flip == 1 ? 32.0f : -32.0f, 0.0f};
    effectVisible = true;
    // Both animations stay frozen until DuelStrike's timer falls to 0.7, which is 0.8 after this.
    animation.Pause(true);
    effectAnimation.Pause(true);
    combo.rivalPoint = {CentreX(hero), hero.box.y + hero.box.h / 2.0f};
    box.x = flip == 1 ? combo.rivalPoint.x - 40.0f + box.w / 2.0f : combo.rivalPoint.x + 10.0f + box.w / 2.0f;
    box.y = combo.rivalPoint.y + 2.0f;
    // comboHits counts the exchanges, rivalCounter the ones the hero won.
    combo.comboHits += 1;
    combo.timer = 1.5f;
    if (!combo.AttackTurn) {
        hero.NotifyDamage(this, 3);
        ScreenManager::GetInstance().StartShake({1.0f, 1.0f}, 0.5f, 2.0f);
        hero.ForceSprite(0, 5, true);
    } else {
        hero.ForceSprite(1, 13 + combo.rivalCounter, true);
        combo.rivalCounter += 1;
        sceneStep = 1;
    }
    ConsoleWriteInt(combo.comboHits);
    ConsoleWriteText(" / ");
    ConsoleWriteInt(combo.rivalCounter);
    ConsoleWriteText("\n");
    game.comboState = kDuelStrike;
}

void Rival::DuelStrike(float dt, GenericPlayer& hero) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    combo.timer -= dt;
    if (combo.timer <= 0.7f) {
        sceneStep = 0;
        animation.Pause(false);
        effectAnimation.Pause(false);
    }
    if (combo.timer > 0.0f)
        return;
    // rivalCounter was raised in DuelResolve, so 12 plus it equals the 13 plus the old value shown
    // there: a first win shows 13 both times.
    if (combo.AttackTurn)
        hero.ForceSprite(2, 12 + combo.rivalCounter, true);
    if (animation.IsAnimationEnd()) {
        combo.timer = 5.0f;
        game.comboState = kDuelAfter;
    }
}

void Rival::DuelAfter(float dt, GenericPlayer& hero) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    combo.timer -= dt;
    // While the strike row still shows, wait out the 5, then play the stance once; its end closes
    // the exchange.
    if (animation.sprY != kStanceRow) {
        if (combo.timer <= 0.0f) {
            effectVisible = false;
            Once(animation, kStanceRow, 2, 1.0f);
            effectAnimation.canRepeat = false;
        }
        return;
    }
    if (!animation.IsAnimationEnd())
        return;
    // After kDuelExchanges exchanges the duel ends; otherwise dir flips and kDuelOpen places him
    // on the other side.
    if (combo.comboHits >= kDuelExchanges) {
        behaviorId = kDuelReturn;
        game.comboState = 0;
        hero.ForceSprite(0, 0, false);
        return;
    }
    // The next exchange, from the other side.
    box.y = combo.rivalPoint.y;
    game.comboState = kDuelOpen;
    combo.timer = 1.2f;
    combo.dir = combo.dir == 1 ? 0 : 1;
}
