// The rider's combo: after the camera closes in, the rider dashes along
// the lines of bursts laid around the target, leaving a star at the start
// of every dash; the stars fly into the target, and only then does the
// target take its hits (a free combo's stars hurt as they burst).
#include <algorithm>
#include <cmath>

#include "engine/log/Console.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/PlayerRider.h"
#include "game/world/GameWideState.h"
#include "objects/effects/Particle.h"
#include "script/runtime/LuaCaller.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kComboCameraSpeed = 32.0f;
// Four bursts of six lines give 24 dashes when the strikes begin.
constexpr int kBurstsAtStart = 4;
// A star waits 0.3 for each combo hit counted when it is dropped; at comboHits 3 it waits 0.9.
constexpr float kStarDelayPerHit = 0.3f;
// A star bursts once it is within 2 of the target's centre.
constexpr float kStarReach = 2.0f;

// The burst's angles, for a focus at or right of the combo's start and
// for one left of it.
constexpr float kAnglesRight[6] = {270.0f, 155.0f, 335.0f, 205.0f, 25.0f, 155.0f};
// This table mirrors the right-hand one: each angle θ becomes 180 − θ, so 155 and 25 swap, 335 and
// 205 swap, and 270 stays.
constexpr float kAnglesLeft[6] = {270.0f, 25.0f, 205.0f, 335.0f, 155.0f, 25.0f};

GenericPoint<float> CentreOf(const GameObject* object) {
    return {object->box.x + object->box.w / 2.0f, object->box.y + object->box.h / 2.0f};
}

bool Spent(const PlayerRider::ComboStar& star) {
    return star.x == -1.0f && star.y == -1.0f;
}
}  // namespace

// Each line runs outward along its angle, from radius 30 to radius 45. For a right-side focus at
// (100, 50), the 270° line goes from (96, 16) to (92, 1).
void PlayerRider::AddBurst(GenericPoint<float> focus) {
    const bool right = focus.x >= static_cast<float>(GameWide().comboStatus.originalX);
    const float* angles = right ? kAnglesRight : kAnglesLeft;
    const float innerX = focus.x - (right ? 4.0f : 8.0f);
    const float outerX = focus.x - 8.0f;
    const float y = focus.y - 4.0f;
    // Lines are pushed in table order, and DashAlongBurst takes them from the back, so the last
    // angle is dashed first.
    for (int i = 0; i < 6; ++i) {
        const float a = angles[i] * kPi / 180.0f;
        burstLines.push_back({innerX + 30.0f * std::cos(a), y + 30.0f * std::sin(a), outerX + 45.0f * std::cos(a),
                              y + 45.0f * std::sin(a)});
    }
}

// The line's start comes back through start, where ComboStrike drops a star. The rider is placed
// at the line's end.
bool PlayerRider::DashAlongBurst(GenericPoint<float>& start) {
    if (burstLines.empty())
        return false;
    const BurstLine line = burstLines.back();
    burstLines.pop_back();
    start = {line.x1, line.y1};
    box.x = line.x2;
    box.y = line.y2;
    return true;
}

void PlayerRider::BeginStrikes() {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    GameObject* target = combo.target;
    // An x of 0 means no focus has been set in this combo, since Update zeroes it outside combos.
    if (comboFocus.x == 0.0f && target)
        comboFocus = CentreOf(target);
    for (int i = 0; i < kBurstsAtStart; ++i)
        AddBurst(comboFocus);
    GenericPoint<float> start;
    // This first dash leaves no star; it only moves the rider onto the end of a line.
    DashAlongBurst(start);
    // The camera's speed is saved in combo.oldCameraSpeed before the combo speed is set.
    combo.oldCameraSpeed = herocamera::GetSpeed();
    herocamera::SetSpeed(kComboCameraSpeed);
    if (combo.followDuringCombo) {
        if (target) {
            const GenericPoint<float> mine = CentreOf(this);
            const GenericPoint<float> theirs = CentreOf(target);
            // The camera centres on the midpoint between the rider and the target.
            herocamera::CentreOn({(mine.x + theirs.x) / 2.0f, (mine.y + theirs.y) / 2.0f});
        } else {
            herocamera::Follow(this);
        }
    }
    combo.speedUp = 0.0f;
    hidden = false;
    // State 4 and this timer pass the following frames to Player::ComboDriver through the default
    // branch.
    combo.timer = 2.8f;
    game.comboState = 4;
    // SetRow arguments stand as they are.
    SetRow(11, 1, 2.0f);
}

void PlayerRider::ComboStrike(GameObject* target) {
    const ComboStatus& combo = GameWide().comboStatus;
    // A free combo refills the burst whenever the lines run out. Otherwise the 23 lines left after
    // the first dash are the last, and later strikes return without a dash.
    if (combo.isFreeCombo && burstLines.empty()) {
        AddBurst(comboFocus);
        ConsoleOut << "(" << comboFocus.x << "," << comboFocus.y << ")\n";
    }
    GenericPoint<float> start;
    if (!DashAlongBurst(start))
        return;
    // The delay grows with the hits counted so far, so later stars set off later.
    stars.push_back({start.x, start.y, static_cast<float>(combo.comboHits) * kStarDelayPerHit, 0.0f});
    if (target)
        lookDir = target->box.x < box.x ? 1 : 0;
}

int32_t PlayerRider::FlyStars(float dt) {
    const ComboStatus& combo = GameWide().comboStatus;
    GameObject* target = combo.target;
    int32_t flying = 0;
    // Spent stars are skipped, waiting stars count down, and the rest step toward the target's
    // current centre.
    for (ComboStar& s : stars) {
        if (Spent(s))
            continue;
        if (s.delay > 0.0f) {
            s.delay -= dt;
            // A star still waiting counts as flying.
            ++flying;
            continue;
        }
        // Without a target, every ready star bursts where it is.
        bool burst = !target;
        if (target) {
            const GenericPoint<float> goal = CentreOf(target);
            const float dx = goal.x - s.x;
            const float dy = goal.y - s.y;
            const float distance = std::hypot(dx, dy);
            // The step is capped at the remaining distance, so a star never overshoots. At dt 0.5
            // a step is 9; a star 5 away moves 5 and bursts.
            const float stepLength = std::min(distance, kStarSpeed * dt);
            if (distance > 0.0f) {
                s.x += dx / distance * stepLength;
                s.y += dy / distance * stepLength;
            }
            burst = std::hypot(goal.x - s.x, goal.y - s.y) <= kStarReach;
        }
        if (!burst) {
            ++flying;
            continue;
        }
        SpawnAnimatedParticle(tarn::TruncateToInt(s.x), tarn::TruncateToInt(s.y), 0.0f, 0.0f, 6, 1.0f, 0, kStarBurst);
        s.x = -1.0f;
        s.y = -1.0f;
        // In a free combo each burst deals 1. Otherwise the damage is dealt in AwaitStars.
        if (combo.isFreeCombo && target)
            target->NotifyDamage(this, 1);
    }
    return flying;
}

void PlayerRider::AwaitStars(float dt) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    const int32_t flying = FlyStars(dt);
    // The wait lasts while stars fly and the timer is positive. Once the timer runs out, the code
    // below still returns on every call until the last star has burst.
    if (flying > 0 && combo.timer > 0.0f) {
        combo.timer -= dt;
        return;
    }
    // Back at the start, out of sight until the last star has burst.
    noRender = true;
    box.x = static_cast<float>(combo.originalX);
    box.y = combo.playerStarted;
    // The row is set only when it differs, so the final animation is not restarted each frame.
    if (animRow != combo.finalSpr)
        SetRow(combo.finalSpr, 3, 2.5f);
    lookDir = combo.dir;
    wantDir = combo.dir;
    if (flying > 0)
        return;
    noRender = false;
    // The target takes comboHits separate hits of 1 only after every star has burst.
    if (GameObject* target = combo.target)
        for (int32_t i = 0; i < combo.comboHits; ++i)
            target->NotifyDamage(this, 1);
    stars.clear();
    herocamera::SetSpeed(kComboCameraSpeed);
    combo.timer = 8.4f;
    game.comboState = 9;
    // With followBackOnCombo off, the camera is left as it is. An empty backScript makes the
    // camera follow the rider; otherwise the named Lua global is called.
    if (!game.followBackOnCombo)
        return;
    ConsoleOut << "bac is: " << combo.backScript << "\n";
    if (combo.backScript.empty()) {
        herocamera::Follow(this);
        return;
    }
    ConsoleOut << "try\n";
    CallLuaGlobal(combo.backScript);
    ConsoleOut << "\n";
}

void PlayerRider::ComboDriver(float dt) {
    GameWideState& game = GameWide();
    ComboStatus& combo = game.comboStatus;
    // State 3 counts down the close-in, and states 5 and 6 fly free-combo stars before Player's
    // driver runs. State 8 is handled here alone, and every other state goes to Player.
    switch (game.comboState) {
    case 3:
        combo.timer -= dt;
        if (combo.timer <= 0.0f)
            BeginStrikes();
        return;
    case 5:
    case 6:
        if (combo.isFreeCombo)
            FlyStars(dt);
        break;
    case 8:
        AwaitStars(dt);
        return;
    default:
        break;
    }
    Player::ComboDriver(dt);
}

// Ends the combo: clears the state, returns to the idle row and clears the saved camera position.
void PlayerRider::FinishComboReturn() {
    ComboStatus& combo = GameWide().comboStatus;
    GameWide().comboState = 0;
    SetRow(0, 0, 1.3f);
    frameTime = 1.3f;
    combo.originalCameraPosition = {0.0f, 0.0f};
}
