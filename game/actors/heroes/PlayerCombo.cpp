// The combo's course as the hero drives it: the start on a target, the
// phases tied to the hero's frames, and the driver that runs every frame
// before the controls.
#include <cmath>

#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/Player.h"
#include "game/world/ComboStatus.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "script/runtime/LuaCaller.h"

namespace {
// A combo that is not free ends once this many strikes have landed.
constexpr int32_t kMaxHits = 5;
constexpr int32_t kStrikeRow = 13;
constexpr int32_t kStanceRow = 12;
constexpr int32_t kWaitRow = 11;
// How long a key stays offered before keyFrame moves on one step.
constexpr float kKeyTime = 1.5f;
constexpr float kKeyCooldown = 1.4f;
constexpr float kComboCameraSpeed = 32.0f;

bool Alive(GameObject* target) {
    return target && !target->IsDead();
}

// The strike rows follow the hit count; a free combo's sixth strike reaches
// one row further.
bool IsStrikeRow(int32_t row) {
    return row >= kStrikeRow && row <= kStrikeRow + kMaxHits;
}

float Distance(GenericPoint<float> a, GenericPoint<float> b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

// Called by SwordAndContacts when the slash meets a comboable creature. Combo state 1 plays row 10
// at 5 frames, and ComboFrameReached takes over on its frame 1. The starting x and facing recorded
// here are where state 8 returns the hero.
void Player::StartCombo(GameObject* target) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    game.comboState = 1;
    attacking = false;
    combo.Reset();
    combo.target = target;
    combo.originalX = tarn::TruncateToInt(box.x);
    // Where the level's own camera stands, as a script's reset of the
    // value reads it too.
    combo.originalCameraPosition = GetLevelContext().CameraCorner();
    combo.dir = lookDir;
    SetRow(10, 5, 1.6f);
    visible = true;
    PlayFlatSound(kComboStartSound);
}

// On row 10's frame 1, state 1 becomes 2 and the y positions of the target and the hero are
// recorded. States 9 and 13 later measure from the target's recorded y, and state 8 puts the hero
// back at his.
void Player::ComboFrameReached() {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    if (game.comboState == 1 && animFrame == 1) {
        combo.speedUp = game.comboUseCamera == 0 ? 0.0f : -4.0f;
        game.comboState = 2;
        combo.started = combo.target ? combo.target->box.y : 0.0f;
        combo.playerStarted = box.y;
        combo.originalX = tarn::TruncateToInt(box.x);
        if (Rules().comboFacesRight)
            lookDir = 0;
    } else if (game.comboState == 5 && IsStrikeRow(animRow) && animFrame == 1 &&
               !combo.AttackReady) {
        combo.AttackTurn = false;
        // A target that died since the key was taken gets no blow: its
        // slot may already hold another object.
        ComboStrike(Alive(combo.target) ? combo.target : nullptr);
    }
}

// Deals one point to the target and carries the hero past it by both widths plus 8, facing back.
// With a target 16 wide and a hero 8 wide, he moves 32 units and turns round.
void Player::ComboStrike(GameObject* target) {
    if (!target)
        return;
    target->NotifyDamage(this, 1);
    // The strike carries the hero through to the target's far side.
    const float across = target->box.w + box.w + 8.0f;
    if (lookDir == 0) {
        lookDir = 1;
        box.x += across;
    } else {
        lookDir = 0;
        box.x -= across;
    }
}

// Called from RowEnded after animFrame has been reset. When row 10 ends in state 2, the hero hides
// and the camera holds for 2 time units. In state 5, the first row end after a strike makes the
// hero ready for the next key; a non-free combo with all 5 hits moves to state 7.
void Player::ComboRowEnded() {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    if (game.comboState == 2 && animRow == 10) {
        game.comboState = 3;
        herocamera::Hold();
        combo.timer = 2.0f;
        hidden = true;
    } else if (game.comboState == 5) {
        if (!combo.AttackReady) {
            combo.AttackReady = true;
            if (!combo.isFreeCombo)
                game.comboState = combo.comboHits == kMaxHits ? 7 : 5;
        }
        // Strike rows loop from frame 2 so frame 1, the blow, does not play again. The stance row
        // loops whole and state 9's final row loops from frame 2.
        if (IsStrikeRow(animRow))
            animFrame = 2;
        else if (animRow == kStanceRow)
            animFrame = 0;
    } else if (game.comboState == 9) {
        animFrame = 2;
    }
}

// The combo's state machine, run every Update right after AnimationStep. While comboState is not
// 0, Update returns after this call, so none of the hero's own controls or physics run.
void Player::ComboDriver(float dt) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    GameObject* target = combo.target;
    switch (game.comboState) {
    case 3:
        combo.timer -= dt;
        if (combo.timer > 0.0f)
            break;
        // After the 2-unit hidden wait, the hero shows 12 units left of the target at its vertical
        // middle. The camera's old speed is kept for later.
        if (target) {
            box.x = target->box.x - 12.0f;
            box.y = target->box.y + target->box.h / 2.0f;
        }
        combo.oldCameraSpeed = herocamera::GetSpeed();
        herocamera::SetSpeed(kComboCameraSpeed);
        if (combo.followDuringCombo)
            herocamera::Follow(this);
        combo.speedUp = 0.0f;
        hidden = false;
        combo.timer = 2.8f;
        game.comboState = 4;
        SetRow(kWaitRow, 1, 2.0f);
        break;
    case 4:
        combo.timer -= dt;
        if (combo.timer > 0.0f)
            break;
        // The first key is offered here. keyCooldown keeps presses made in the first 1.4 units
        // from counting until a strike has made the hero ready.
        SetRow(kStanceRow, 2, 1.5f);
        keyCooldown = kKeyCooldown;
        game.comboState = 5;
        combo.timer = kKeyTime;
        combo.randomKey = combo.GenerateKey();
        combo.keyFrame = 0;
        break;
    case 5: {
        // A free combo reads its keys even after its target died: the first
        // key after the death ends it (below); until then it waits, unless
        // the script that set it up ends it.
        if (combo.isFreeCombo || (Alive(target) && combo.comboHits < kMaxHits)) {
            const int32_t key = PressedComboKey(combo.isFreeCombo);
            // A press counts once the hero is ready after a strike, or once the cooldown since the
            // last key has run out.
            if (key >= 0 && (combo.AttackReady || keyCooldown <= 0.0f)) {
                if (!combo.isFreeCombo && key != combo.randomKey) {
                    game.comboState = 7;
                    PlayFlatSound(kComboWrongSound);
                } else {
                    keyCooldown = kKeyCooldown;
                    PlayFlatSound(kComboStrikeSound);
                    combo.AttackTurn = true;
                    combo.AttackReady = false;
                    combo.timer = 1.0f;
                    // The strike row follows the hit count: the first strike plays row 13, the
                    // fifth plays row 17.
                    SetRow(kStrikeRow + combo.comboHits, 3, 1.5f);
                    combo.comboHits += 1;
                    if (combo.isFreeCombo)
                        combo.comboHits %= Rules().freeComboWrap;
                    combo.keyFrame = 5;
                    // A strike that kills the target skips the pause of state 6 and goes straight
                    // to the ending.
                    game.comboState = Alive(target) ? 6 : 7;
                }
            }
        }
        if (game.comboState != 5)
            break;
        keyCooldown -= dt;
        combo.timer -= dt;
        // Every 1.5 units without an accepted key, keyFrame goes up by one. From 0 it passes 5
        // after six such steps, so a non-free combo ends about 9 units after the key was offered.
        if (combo.timer <= 0.0f && !combo.isFreeCombo) {
            combo.keyFrame += 1;
            combo.timer = kKeyTime;
        }
        if (!combo.isFreeCombo && (combo.keyFrame > 5 || !Alive(target)))
            game.comboState = 7;
        break;
    }
    // After 1 unit the next key is drawn and offered, and keyFrame starts from 0 again.
    case 6:
        combo.timer -= dt;
        if (combo.timer > 0.0f)
            break;
        combo.timer = kKeyTime;
        game.comboState = 5;
        combo.keyFrame = 0;
        combo.randomKey = combo.GenerateKey();
        break;
    case 7:
        SetRow(kWaitRow, 1, 1.5f);
        game.comboState = 8;
        combo.timer = 1.5f;
        break;
    case 8:
        // The timer is checked before it is lowered, so the hero goes back to his starting place
        // on the first frame after 1.5 units have passed. There the final row plays and the old
        // facing returns.
        if (combo.timer <= 0.0f) {
            combo.timer = 8.4f;
            box.x = static_cast<float>(combo.originalX);
            box.y = combo.playerStarted;
            herocamera::SetSpeed(kComboCameraSpeed);
            game.comboState = 9;
            SetRow(combo.finalSpr, 3, 2.5f);
            lookDir = combo.dir;
            wantDir = combo.dir;
        }
        combo.timer -= dt;
        break;
    case 9:
        // The target was lifted by the strikes: it comes back down first.
        if (Alive(target) && target->box.y < combo.started) {
            // The target sinks 4·dt per frame and stops exactly at its recorded y. The 8.4 timer
            // waits until it has landed.
            target->box.y = std::min(combo.started, target->box.y + 4.0f * dt);
            break;
        }
        if (combo.timer <= 0.0f) {
            FinishComboReturn();
            break;
        }
        combo.timer -= dt;
        break;
    // States 11 and 12 start a move that script data sets up. Both save the camera speed and set
    // the combo's own. State 12 rises on the spot; state 11 arcs to posTarget, or goes straight
    // when it already lies within 16 units across.
    case 11:
    case 12:
        SetRow(5, 1, frameTime);
        combo.oldCameraSpeed = herocamera::GetSpeed();
        herocamera::SetSpeed(combo.cameraSpeed);
        if (combo.backScript.empty())
            herocamera::Follow(this);
        if (game.comboState == 12) {
            game.comboState = 13;
        } else {
            game.comboState = 14;
            if (std::fabs(box.x - combo.posTarget.x) <= 16.0f)
                game.comboState = 15;
        }
        break;
    case 13:
        // The hero rises at 8·dt until he stands 42 units above the target's recorded y. Then
        // state 16 starts with a 1-unit timer.
        box.y = std::max(box.y - 8.0f * dt, combo.started - 42.0f);
        if (box.y <= combo.started - 42.0f) {
            game.comboState = 16;
            combo.timer = 1.0f;
        }
        break;
    case 14: {
        combo.finalSpr = 5;
        const GenericPoint<float> start{static_cast<float>(combo.originalX), combo.playerStarted};
        const GenericPoint<float> goal = combo.posTarget;
        const float before = Distance({box.x, box.y}, goal);
        // The pace scales with the whole trip, so every arc takes about the same time. A trip of
        // 200 units moves 10·dt across per frame.
        const float pace = Distance(start, goal) / 100.0f * 5.0f * dt;
        box.x += goal.x >= box.x ? pace : -pace;
        if (start.x != goal.x) {
            // t is the share of the horizontal distance still to go: 1 at the start and 0 at the
            // goal. Height follows t², so the curve starts at start.y and flattens out at goal.y.
            // The test guards against a trip with no width.
            const float t = (box.x - goal.x) / (start.x - goal.x);
            box.y = goal.y + (start.y - goal.y) * t * t;
        }
        // The arrival test uses the distance before this frame's step.
        if (before <= 4.0f)
            ArriveAtComboTarget();
        break;
    }
    case 15: {
        const GenericPoint<float> goal = combo.posTarget;
        const float distance = Distance({box.x, box.y}, goal);
        if (distance > 0.0f) {
            // The step is capped at the distance left, so the hero never overshoots. The distance
            // > 0 test guards the division.
            const float stepLength = std::min(distance, 8.0f * dt);
            box.x += (goal.x - box.x) / distance * stepLength;
            box.y += (goal.y - box.y) / distance * stepLength;
        }
        if (Distance({box.x, box.y}, goal) <= 4.0f)
            ArriveAtComboTarget();
        break;
    }
    default:
        break;
    }
}

// Snaps the hero to posTarget, starts state 16 with a 2-unit timer and a new key, and makes this
// spot the new origin. A later return in state 8 then comes back here.
void Player::ArriveAtComboTarget() {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    game.comboState = 16;
    combo.timer = 2.0f;
    combo.randomKey = combo.GenerateKey();
    box.x = combo.posTarget.x;
    box.y = combo.posTarget.y;
    combo.originalX = tarn::TruncateToInt(box.x);
    combo.playerStarted = box.y;
}

// State 0 hands control back to Update's normal path. With followBackOnCombo set, the camera
// either follows the hero or the back script runs. Otherwise the camera is left as the combo had
// it.
void Player::FinishComboReturn() {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    game.comboState = 0;
    SetRow(0, 0, 1.3f);
    // A boss that keeps the view after the combo keeps the back script
    // from running as well.
    if (game.followBackOnCombo) {
        if (combo.backScript.empty())
            herocamera::Follow(this);
        else
            CallLuaGlobal(combo.backScript);
    }
    frameTime = 1.3f;
    combo.originalCameraPosition = {0.0f, 0.0f};
}
