/*
 * A floating boss that waits until the hero comes near and roughly level, holds him, rises
 * kFloatHeight above its home point and fills its health bar, then cycles: teleport out, draw an
 * attack from a bag, perform it, teleport out again. Update counts down timer, advances the
 * animation, yields to a combo aimed at this boss, then dispatches on behaviorId and, in the fight
 * phase, on attack; within each attack the current animation row serves as the step. The decoy
 * attack spawns DurrDummy figures, and a hit on the real one while it idles stuns it: it falls,
 * turns dizzy and can be comboed. NotifyDamage counts those combo hits and routes blows, and
 * Render hides the body while appearDelay runs.
 */
#include "game/actors/bosses/ThunderDurr.h"

#include <cmath>

#include "engine/audio/Sound.h"
#include "engine/camera/Camera.h"
#include "engine/log/Console.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/projectiles/DurrBullet.h"
#include "game/actors/projectiles/DurrDummy.h"
#include "game/actors/projectiles/DurrWave.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"

namespace {

constexpr float kCellW = 32.0f;
constexpr float kCellH = 48.0f;
constexpr float kFrameTime = 1.8f;
constexpr float kRiseSpeed = 4.0f;
// How far above its home point it floats while fighting.
constexpr float kFloatHeight = 32.0f;
// The jump to the other side of the arena for the gun and the ground shock.
constexpr float kSideJump = 128.0f;
// Set as the loop count of a comboed pose so that the kStunLoops test passes as soon as the combo
// lets go.
constexpr int32_t kDoneLoops = 999;
// Combo hits during the dizzy spell that cut it short.
constexpr int32_t kStunHits = 3;
constexpr int32_t kStunLoops = 4;
constexpr int32_t kVolleyLoops = 5;
// At kAimStep apart, the ring's bullets leave at 0, 22, … 330 degrees.
constexpr int32_t kRingBullets = 16;
// Also the step of the gun's sweep: 0 to 88 in four steps.
constexpr int32_t kAimStep = 22;
constexpr float kBob = 3.0f;
// The row of the big death sheet that holds the boss's pieces.
constexpr int32_t kDeathRow = 6;
// A stunned boss that starts inside a solid moves out of it, but never
// further than this; it looks as far for ground below.
constexpr int32_t kMostShift = 4096;

// The rows of the sheet.
enum Row : int32_t {
    kRowIdle = 0,
    kRowIdleHigh = 1,
    kRowShoot = 3,
    kRowTeleport = 4,
    kRowArrive = 5,
    kRowArriveHigh = 6,
    kRowRing = 7,
    kRowRingHigh = 8,
    kRowShockArrive = 9,
    kRowShockCharge = 10,
    kRowShockSlam = 11,
    kRowHidden = 12,  // also the stunned fall and the comboed pose
    kRowDizzy = 13,
    kRowPulled = 14,
};

void Play(const char* sound, int volume) {
    Sound::PlayOnce(sound, false, volume, 0, {0.0f, 0.0f, 0.0f});
}

}  // namespace

ThunderDurr::ThunderDurr() {
    OBJ_REGISTER();
}

// The box sits 16 left of and 48 below the spawn point, and homePoint keeps that corner; health
// starts at 1 until the fill.
ThunderDurr::ThunderDurr(float x, float y) {
    OBJ_REGISTER();
    box = {x - 16.0f, y + 48.0f, 15.0f, 28.0f};
    solid = false;
    homePoint = {x - 16.0f, y + 48.0f};
    dmg = 3;
    masterBehaviorId = 0;
    health = 1;
    flip = 1;
    animation.SetGridSize(kCellW, kCellH);
    animation.SetAnimation(kRowIdle, 1, kFrameTime);
    warningSprite = blocks::LevelSprite(kWarningSheet);
    bodySprite = blocks::LevelSprite(kSheet);
}

void ThunderDurr::Update(float dt) {
    GameWideState& game = GameWide();
    // Without a current player nothing runs, and Wake relies on that.
    if (!game.currentPlayer)
        return;
    // While appearDelay runs, nothing else updates and Render hides the body; the teleport-in
    // sound plays when it expires.
    if (appearDelay > 0.0f) {
        appearDelay -= dt;
        if (appearDelay <= 0.0f)
            Play(kTeleportInSound, 127);
        return;
    }
    timer -= dt;
    if (bobbing)
        bobPhase += 0.5f * dt;
    animation.Update(dt);
    // Speeds are zeroed on each update, so movement through them lasts only for the update that
    // sets them.
    speedX = 0.0f;
    speedY = 0.0f;
    // Only a combo on this boss holds it; one on another target does not.
    if (game.comboState != 0 && game.comboStatus.target == this) {
        ComboReaction(dt);
        return;
    }
    // Plain ifs let Wake, Rise and Fill hand over within the same update.
    if (behaviorId == kWaiting)
        Wake();
    if (behaviorId == kRising)
        Rise(dt);
    if (behaviorId == kFilling)
        Fill();
    if (masterBehaviorId == kPhaseFight) {
        if (behaviorId == kGone)
            Arrive();
        else if (behaviorId == kAttacking)
            switch (attack) {
            case kGun:
                Gun();
                break;
            case kGroundShock:
                GroundShock();
                break;
            case kDecoys:
                Decoys();
                break;
            case kStunned:
                Stunned(dt);
                break;
            case kComboed:
                // A comboed pose holds kDoneLoops, so once the combo releases it, it teleports
                // home at once.
                if ((animation.sprY == kRowHidden || animation.sprY == kRowDizzy) && animation.loops >= kStunLoops) {
                    canCombo = false;
                    TeleportOut();
                    returnHome = true;
                }
                break;
            default:
                break;
            }
    }
    box.x += speedX * dt;
    box.y += speedY * dt;
    // The previous offset is taken out before the new one is added, so the bob never accumulates:
    // the box swings within ±kBob of its base height.
    if (bobbing) {
        const float before = bobOffset;
        bobOffset = kBob * std::sin(bobPhase);
        box.y = (box.y - before) + bobOffset;
    }
    flashTimer -= dt;
}

void ThunderDurr::ComboReaction(float dt) {
    const GameWideState& game = GameWide();
    if (game.comboStatus.speedUp != 0.0f) {
        canCombo = false;
        animation.SetAnimation(kRowPulled, 0, 1.1f);
        box.y += game.comboStatus.speedUp * dt;
    }
    // After the final stage it waits in the hidden pose as kComboed, which the fight dispatch
    // ends.
    if (ComboAtFinalStage()) {
        animation.SetAnimation(kRowHidden, 1, -1.0f);
        animation.loops = kDoneLoops;
        flashTimer = 0.0f;
        attack = kComboed;
        behaviorId = kAttacking;
        timer = 5.0f;
    }
}

void ThunderDurr::Wake() {
    const GameObject* hero = GameWide().currentPlayer;
    // Wakes only when the hero's top is above its own top plus 16 and within kWakeDistance; the
    // hero is non-null because Update checked.
    if (!(box.y + 16.0f > hero->box.y && HeroWithin(*hero, kWakeDistance)))
        return;
    FreezeHero(true);
    animation.canRepeat = false;
    animation.SetAnimation(kRowIdle, 1, 2.8f);
    behaviorId = kRising;
    masterBehaviorId = kPhaseAwake;
    timer = kFillStep;
}

void ThunderDurr::Rise(float dt) {
    // Climbs 4 per unit of dt and clamps at exactly kFloatHeight above home.
    box.y -= kRiseSpeed * dt;
    if (box.y > homePoint.y - kFloatHeight)
        return;
    box.y = homePoint.y - kFloatHeight;
    behaviorId = kFilling;
    animation.canRepeat = true;
    animation.SetAnimation(kRowIdle, 1, kFrameTime);
    bobbing = true;
    Activate("thundurr");
}

void ThunderDurr::Fill() {
    // timer counts the fill steps for FillHealth; once it reports done, the first teleport
    // follows.
    if (!FillHealth(timer))
        return;
    bobbing = true;
    TeleportOut();
}

void ThunderDurr::TeleportOut() {
    // Immune while gone: blows meet RefuseBlow until Arrive clears it.
    immune = true;
    Play(kTeleportOutSound, 127);
    animation.canRepeat = false;
    animation.SetAnimation(kRowTeleport, 12, 0.8f);
    dmg = 2;
    bobbing = true;
    behaviorId = kGone;
}

void ThunderDurr::Arrive() {
    if (animation.sprY != kRowTeleport || !animation.IsAnimationEnd())
        return;
    // Returns to the float position above home, facing with flip 1.
    if (returnHome) {
        returnHome = false;
        box.x = homePoint.x;
        box.y = homePoint.y - kFloatHeight;
        flip = 1;
    }
    immune = false;
    const int32_t drawn = attackBag.Pick();
    // A bag draw of 0 gives decoys, 1 the ground shock, and anything else the gun.
    attack = drawn == 0 ? kDecoys : drawn == 1 ? kGroundShock : kGun;
    behaviorId = kAttacking;
    if (attack != kDecoys) {
        // Gun and shock jump kSideJump sideways and turn round. For the shock, the second shift
        // and turn follow: from home with flip 1 that is −128 and then +72, a net −56 with flip
        // back at 1.
        box.x += flip == 1 ? -kSideJump : kSideJump;
        flip = flip == 1 ? 0 : 1;
    }
    if (attack == kGun) {
        Play(kTeleportInSound, 127);
        animation.SetAnimation(kRowArrive, 9, -1.0f);
    } else if (attack == kGroundShock) {
        Play(kTeleportInSound, 127);
        animation.canRepeat = true;
        animation.SetAnimation(kRowShockArrive, 10, -1.0f);
        bobbing = false;
        box.x += flip == 1 ? -56.0f : 72.0f;
        flip = flip == 1 ? 0 : 1;
    } else {
        PlaceDecoys();
    }
    // Releases the hero held since Wake; this runs on every arrival.
    FreezeHero(false);
}

void ThunderDurr::PlaceDecoys() {
    box.x = homePoint.x;
    box.y = homePoint.y - kFloatHeight;
    // Two low spots at the sides and a high one between them.
    spots[0] = {box.x, box.y + 22.0f, box.w, box.h};
    spots[1] = {box.x - 112.0f, box.y + 22.0f, box.w, box.h};
    spots[2] = {box.x - 56.0f, box.y - 16.0f, box.w, box.h};
    spotIndex = spotBag.Pick();
    animation.SetAnimation(spotIndex == 2 ? kRowArriveHigh : kRowArrive, 9, 0.8f);
    box = spots[spotIndex];
    flip = spotIndex == 0 ? 1 : 0;
    PoolManager* pools = blocks::Pools();
    for (int32_t i = 0; i < kSpotCount; ++i) {
        if (i == spotIndex) {
            figures[i] = this;
            continue;
        }
        const DurrDummy decoy(tarn::TruncateToInt(spots[i].x), tarn::TruncateToInt(spots[i].y), i, this);
        // Without pools the figure stays null, and Decoys then ends the wait on its first idle
        // update.
        figures[i] = pools ? pools->Create<DurrDummy>(decoy) : nullptr;
    }
    bobPhase = 0.0f;
    // The appearance is staggered by spot: index 0 shows at once, index 2 after 4.
    appearDelay = 2.0f * static_cast<float>(spotIndex);
}

bool ThunderDurr::EnteredFrame(int32_t frame) const {
    // True on the update where frame `frame` is entered, so each pass through the loop fires once.
    return animation.frameEnd && animation.sprX == frame;
}

int32_t ThunderDurr::MuzzleX() const {
    return tarn::TruncateToInt(flip == 1 ? box.x + 8.0f : box.x + 7.0f);
}

void ThunderDurr::Gun() {
    PoolManager* pools = blocks::Pools();
    switch (animation.sprY) {
    case kRowArrive:
        if (animation.IsAnimationEnd()) {
            animation.SetAnimation(kRowIdle, 1, -1.0f);
            timer = 5.0f;
        }
        break;
    case kRowIdle:
        if (timer <= 0.0f) {
            animation.canRepeat = true;
            animation.SetAnimation(kRowShoot, 5, 0.4f);
            // About half the volleys sweep 0, 22, 44, 66, 88; the rest run the other way.
            sweepDown = Random::Int(0, 1000) <= 500;
            aimAngle = sweepDown ? 0 : 88;
        }
        break;
    case kRowShoot:
        if (EnteredFrame(2)) {
            // With flip 1 the angle is mirrored: 22 becomes 158.
            const float degrees = static_cast<float>(flip == 1 ? 180 - aimAngle : aimAngle);
            if (pools)
                pools->Create<DurrBullet>(DurrBullet(MuzzleX(), tarn::TruncateToInt(box.y), degrees, this));
            Play(kBulletSound, 127);
            aimAngle += sweepDown ? kAimStep : -kAimStep;
        }
        if (animation.loops >= kVolleyLoops)
            TeleportOut();
        break;
    default:
        break;
    }
}

void ThunderDurr::GroundShock() {
    switch (animation.sprY) {
    case kRowShockArrive:
        if (animation.IsAnimationEnd()) {
            animation.canRepeat = false;
            animation.SetAnimation(kRowShockCharge, 2, -1.0f);
            timer = 10.0f;
            dmg = 7;
        }
        break;
    case kRowShockCharge:
        if (timer <= 0.0f) {
            // The slam drops it from float height to its home height.
            box.y = homePoint.y;
            animation.canRepeat = false;
            animation.SetAnimation(kRowShockSlam, 5, -1.0f);
            Play(kShockSound, 128);
        }
        break;
    case kRowShockSlam:
        if (EnteredFrame(3)) {
            const float centre = box.x + box.w / 2.0f;
            const int32_t feet = tarn::TruncateToInt(box.y + box.h);
            if (PoolManager* pools = blocks::Pools()) {
                // One wave each way, starting 6 units either side of its centre at its feet.
                pools->Create<DurrWave>(DurrWave(tarn::TruncateToInt(centre + 6.0f), feet, 0, this));
                pools->Create<DurrWave>(DurrWave(tarn::TruncateToInt(centre - 6.0f), feet, 1, this));
            }
        }
        if (animation.IsAnimationEnd()) {
            // Out of view above while the waves run.
            box.y = homePoint.y - 132.0f;
            timer = 18.0f;
            animation.SetAnimation(kRowHidden, 5, -1.0f);
        }
        break;
    case kRowHidden:
        if (timer <= 0.0f) {
            box.y = homePoint.y - kFloatHeight;
            // It reappears at home or kSideJump left of it, depending on flip.
            box.x = flip == 1 ? homePoint.x : homePoint.x - kSideJump;
            animation.SetAnimation(kRowArrive, 9, -1.0f);
        }
        break;
    case kRowArrive:
        if (animation.IsAnimationEnd())
            TeleportOut();
        break;
    default:
        break;
    }
}

void ThunderDurr::Decoys() {
    const int32_t row = animation.sprY;
    const bool high = spotIndex == 2;
    if (row == kRowArrive || row == kRowArriveHigh) {
        if (animation.IsAnimationEnd()) {
            timer = 28.0f;
            animation.SetAnimation(high ? kRowIdleHigh : kRowIdle, 1, -1.0f);
        }
        return;
    }
    if (row == kRowIdle || row == kRowIdleHigh) {
        // A missing or dead figure, the real body included, ends the 28 wait at once.
        for (GameObject* figure : figures)
            if (!figure || figure->IsDead())
                timer = 0.0f;
        if (timer <= 0.0f) {
            // The trick is over: the decoys go and the ring follows.
            animation.SetAnimation(high ? kRowRingHigh : kRowRing, 1, -1.0f);
            timer = 9.0f;
            KillDecoys();
            immune = true;
        }
        // sprY is re-read because the ring may have just started; a positive flashTimer on the
        // idle pose means the real body was hit.
        if ((animation.sprY == kRowIdle || animation.sprY == kRowIdleHigh) && flashTimer > 0.0f)
            Stun();
        return;
    }
    if (row != kRowRing && row != kRowRingHigh)
        return;
    // The ring row first shows a single still frame for 9, then plays 8 frames, firing on frame 3.
    if (animation.maxFrames == 1) {
        if (timer <= 0.0f)
            animation.SetAnimation(row, 8, -1.0f);
        return;
    }
    if (EnteredFrame(3)) {
        if (PoolManager* pools = blocks::Pools())
            for (int32_t i = 0; i < kRingBullets; ++i)
                pools->Create<DurrBullet>(DurrBullet(MuzzleX(), tarn::TruncateToInt(box.y),
                                                     static_cast<float>(kAimStep * i), this));
        Play(kRingSound, 127);
    }
    if (animation.IsAnimationEnd()) {
        TeleportOut();
        returnHome = true;
    }
}

void ThunderDurr::Stun() {
    animation.SetAnimation(kRowHidden, 1, -1.0f);
    attack = kStunned;
    // The 0.5 is the least fall time before dizziness can start.
    timer = 0.5f;
    bobbing = false;
    if (PoolManager* pools = blocks::Pools())
        LeaveSolid(*pools);
    KillDecoys();
}

void ThunderDurr::LeaveSolid(PoolManager& pools) {
    // Knocked down inside a solid, it drops out of its underside and falls
    // onto what lies below.
    GenericRect<float> dropped = box;
    // Each step moves down one unit while the box touches a solid, at most kMostShift steps.
    for (int32_t step = 0; step < kMostShift && Collision::TouchesSolidBlock(this, pools, dropped); ++step)
        dropped.y += 1.0f;
    GenericRect<float> below = dropped;
    // A column kMostShift tall under the moved box looks for ground.
    below.y += below.h;
    below.h = static_cast<float>(kMostShift);
    if (Collision::TouchesSolidBlock(this, pools, below)) {
        box = dropped;
        return;
    }
    // Nothing below: caught with its feet in the floor (a low spot of the
    // decoy trick over a floor it waited under), it would fall under the
    // level for ever and the fight could never end. It is lifted onto the
    // floor instead.
    for (int32_t step = 0; step < kMostShift && Collision::TouchesSolidBlock(this, pools, box); ++step)
        box.y -= 1.0f;
}

void ThunderDurr::KillDecoys() {
    for (GameObject* figure : figures)
        if (figure && figure != this)
            figure->Kill();
}

void ThunderDurr::Stunned(float dt) {
    if (animation.sprY == kRowHidden) {
        speedY = 6.0f;
        if (PoolManager* pools = blocks::Pools())
            Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, GameWide().collisionPoolId, 0.5f);
        // Lands once the timer is out and the move has left speedY at zero; the dizzy pose then
        // allows combos from a count of zero.
        if (timer <= 0.0f && speedY == 0.0f) {
            animation.canRepeat = true;
            animation.SetAnimation(kRowDizzy, 2, 4.8f);
            animation.sprMaxDelay = 3.8f;
            canCombo = true;
            comboHitCount = 0;
            Play(kStunSound, 128);
        }
    } else if (animation.sprY == kRowDizzy && animation.loops >= kStunLoops) {
        canCombo = false;
        TeleportOut();
        returnHome = true;
    }
}

void ThunderDurr::NotifyDamage(GameObject*, int32_t amount) {
    // Dash blows and anything before the fight phase are ignored.
    if (amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    if (canCombo) {
        comboHitCount += 1;
        // The third combo hit sets the loops to kStunLoops, so the next Update ends the dizzy
        // spell.
        if (comboHitCount >= kStunHits)
            animation.loops = kStunLoops;
    }
    // Combo hits are counted even while immune.
    if (immune) {
        RefuseBlow();
        return;
    }
    // Only when TakeBlow returns true does the hero's dash offset flag get set, the camera snap
    // and the body fall apart.
    if (!TakeBlow(amount))
        return;
    if (GenericPlayer* hero = GetCurrentPlayer())
        hero->offsetOnDash = true;
    GetLevelContext().SnapCameraToPlayer();
    FallApart(box.x - 4.0f, box.y - 2.0f, kDeathRow, kThreePieces);
}

void ThunderDurr::Render() {
    // Hitflash wraps only the body, and only when Begin returns true; the combo sign is always
    // drawn plain.
    const bool flashing = flashTimer > 0.0f && hitflash::Begin();
    if (appearDelay <= 0.0f) {
        animation.ApplyFrame(bodySprite, flip);
        // The 32×48 cell is drawn 8 left and 16 above the 15×28 box.
        bodySprite.Render(blocks::ScreenX(box.x - 8.0f), blocks::ScreenY(box.y - 16.0f), 0.0);
    }
    if (flashing)
        hitflash::End();
    DrawComboSign(warningSprite);
}
