/*
 * Runs the last boss as a numbered state machine stepped once per frame. Update zeroes the frame's
 * speeds and counts down the one shared timer that every state reuses. It then lets the combo and
 * duel handler and the entry states (wake, hidden intro, cut-in, health fill) claim the frame,
 * applies gravity, lets Decide pick an attack, and hands the state to StateStep by number range
 * before Move clips him against the block pools. NotifyDamage redirects behaviorId through
 * HitReaction or Defeat. Defeat starts the outro, which walks the hero out and completes the
 * level.
 */
#include "game/actors/bosses/Rival.h"

#include <climits>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/log/Console.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/HitFlash.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kCell = 32.0f;
// fallSpeed grows by kGravity per unit of dt until it reaches kMostFall; the last step can pass it
// by up to kGravity × dt.
constexpr float kMostFall = 15.0f;
constexpr float kGravity = 4.0f;
constexpr float kArenaCameraSpeed = 4.0f;
// Counted in hitCount while hitCountTimer runs; the third such hit turns the knock-back into a
// slam.
constexpr int32_t kStunningHits = 3;
// The intro: unseen, then the cut-in, then both step apart.
constexpr float kUnseenTime = 20.0f;
constexpr float kCutInTime = 1.0f;
// Over 8 units at 4 per unit each side moves 32 px, so they end 64 px apart.
constexpr float kStepApartTime = 8.0f;
constexpr float kStepApartSpeed = 4.0f;

float CentreX(const GameObject& object) {
    return object.box.x + object.box.w / 2.0f;
}

}  // namespace

// Only registered: no sprites, box or animations are set.
Rival::Rival() {
    OBJ_REGISTER();
}

Rival::Rival(float x, float y) {
    OBJ_REGISTER();
    warningSprite = blocks::LevelSprite(kWarningSheet);
    bodySprite = blocks::LevelSprite(kBodySheet);
    effectSprite = blocks::LevelSprite(kEffectSheet);
    cutInSprite = blocks::LevelSprite(kCutInPicture);
    weaponSprite = blocks::LevelSprite(kWeaponSheet);
    weaponSprite.clip = {0.0f, 0.0f, 16.0f, 16.0f};
    for (Animation* a : {&animation, &effectAnimation})
        a->SetGridSize(kCell, kCell);
    animation.SetAnimation(0, 1, 1.8f);
    effectAnimation.SetAnimation(0, 1, 1.0f);
    // The box sits 8 px above the map y; the camera's arena rectangle is 16 px wide, centred on x,
    // 40 px above it.
    box = {x, y - 8.0f, 14.0f, 21.0f};
    solid = false;
    arenaRect = {x - 8.0f, y - 40.0f, 16.0f, 16.0f};
    dmg = 3;
    // Starting at 1 makes Fill's first step reach 2, which is the step that locks the camera.
    health = 1;
    flip = 0;
    masterBehaviorId = 0;
}

void Rival::Once(Animation& a, int32_t row, int32_t frames, float time) {
    a.canRepeat = false;
    a.SetAnimation(row, frames, time);
}

void Rival::Loop(Animation& a, int32_t row, int32_t frames, float time) {
    a.canRepeat = true;
    a.SetAnimation(row, frames, time);
}

void Rival::Update(float dt) {
    GenericPlayer* hero = GetCurrentPlayer();
    // With no living hero nothing runs, so timers and animations hold too.
    if (!hero || hero->IsDead())
        return;
    flashTimer -= dt;
    animation.Update(dt);
    effectAnimation.Update(dt);
    // States set the speeds afresh each frame; a state that sets none leaves him still apart from
    // gravity.
    speedX = 0.0f;
    speedY = 0.0f;
    timer -= dt;
    if (!DuelAndCombo(dt, *hero))
        return;
    if (!EntryStates(dt, *hero))
        return;
    if (fallSpeed < kMostFall)
        fallSpeed += kGravity * dt;
    // A gap longer than hitCountTimer between hits starts the count of hits in a row over.
    hitCountTimer -= dt;
    if (hitCountTimer <= 0.0f)
        hitCount = 0;
    speedY = fallSpeed;
    // On the frame the special move is chosen, StateStep and Move are skipped.
    if (!Decide(*hero))
        return;
    StateStep(dt, *hero);
    Move(dt);
}

bool Rival::EntryStates(float dt, GenericPlayer& hero) {
    switch (behaviorId) {
    case kWaiting:
        // Waiting returns true, so gravity and Move still act on him. The arena runs 80 px left
        // and 64 px right of where he woke, 144 px in all.
        if (HeroWithin(hero, kWakeDistance)) {
            arenaLeft = tarn::TruncateToInt(box.x - 80.0f);
            arenaRight = tarn::TruncateToInt(box.x + 64.0f);
            jumpFrom = {box.x, box.y};
            floorY = tarn::TruncateToInt(box.y);
            behaviorId = kIntro;
            timer = kUnseenTime;
            sceneStep = 0;
            hero.SetFreezee(true);
            hero.lookDir = 0;
        }
        return true;
    case kIntro:
        // Returning false skips gravity and collisions; Intro sets his x directly.
        Intro(dt, hero);
        return false;
    case kIntroDone:
        hero.SetFreezee(true);
        animation.SetAnimation(0, 1, -1.0f);
        hero.ForceSprite(0, 0, false);
        masterBehaviorId = kPhaseAwake;
        behaviorId = kFilling;
        return true;
    case kFilling:
        Fill(hero);
        return true;
    default:
        return true;
    }
}

void Rival::Intro(float dt, GenericPlayer& hero) {
    hero.lookDir = 0;
    // Each lapse of the timer advances one step: 20 units unseen, 1 of cut-in, 8 stepping apart.
    if (timer <= 0.0f) {
        if (sceneStep == 0) {
            // The cut-in: he stands where the hero stands.
            timer = kCutInTime;
            sceneStep = 1;
            flip = 0;
            box.x = hero.box.x;
        } else if (sceneStep == 1) {
            timer = kStepApartTime;
            sceneStep = 2;
            Activate("rival");
            notYetShown = false;
        } else {
            behaviorId = kIntroDone;
            animation.SetAnimation(0, 1, -1.0f);
            hero.ForceSprite(0, 0, false);
        }
    }
    // Also runs on the frame that ends the intro, since sceneStep stays 2.
    if (sceneStep == 2) {
        hero.lookDir = 0;
        flip = 1;
        hero.box.x -= kStepApartSpeed * dt;
        hero.ForceSprite(2, 18, true);
        animation.SetAnimation(19, animation.maxFrames, -1.0f);
        box.x += kStepApartSpeed * dt;
    }
}

void Rival::Fill(GenericPlayer& hero) {
    hero.SetFreezee(true);
    GameWide().activeBoss = this;
    animation.SetAnimation(0, 1, -1.0f);
    // The intro leaves the timer at or below zero, so the first step comes at once: health 1
    // becomes 2 and the camera locks; later steps wait kFillStep each.
    if (timer <= 0.0f) {
        health += 1;
        timer = kFillStep;
        if (health == 2)
            LockCameraOnArena(hero);
        hero.SetFreezee(true);
        hero.ForceSprite(0, 0, false);
        PlaySoundAtObject(this, kHealthSound, 100.0f, 1.0f, {});
    }
    // Once health reaches kFullHealth the hero is released and blows start to count.
    if (health >= kFullHealth) {
        hero.SetFreezee(false);
        masterBehaviorId = kPhaseFight;
        behaviorId = kDeciding;
        dmg = 3;
        immune = false;
    }
}

void Rival::LockCameraOnArena(GenericPlayer& hero) {
    LockCameraOn(arenaRect, kArenaCameraSpeed);
    GameWide().followBackOnCombo = false;
    hero.offsetOnDash = false;
}

bool Rival::Decide(GenericPlayer& hero) {
    if (behaviorId == kRecover) {
        if (timer > 0.0f)
            return true;
        behaviorId = kDeciding;
    }
    // The recovery pause and any post-knock-back pause (timer 4) both delay the next pick.
    if (behaviorId != kDeciding || timer > 0.0f)
        return true;
    // A pending special wins over any attack.
    if (specialPending) {
        behaviorId = kSpecial;
        return false;
    }
    const bool near = HeroNear(hero);
    // The bag is drawn from even when the hero's nearness overrides the result.
    const int32_t drawn = attackBag.Pick();
    behaviorId = near ? kEscapeJump : drawn == 0 ? kRush : kEdgeJump;
    return true;
}

bool Rival::HeroNear(GenericPlayer& hero) {
    const GenericRect<float> kept = box;
    // The box is widened by 10 px each side and restored afterwards. He counts as near only when
    // the widened box finds a solid overlap and also overlaps the hero.
    box = {box.x - 10.0f, box.y, box.w + 20.0f, box.h};
    PoolManager* pools = blocks::Pools();
    const bool near = pools && Collision::FindSolidOverlap(this, *pools) && RectsOverlap(box, hero.box);
    box = kept;
    return near;
}

void Rival::StateStep(float dt, GenericPlayer& hero) {
    const int32_t state = behaviorId;
    // Each attack spans a range of state numbers. kRecover and kIntroDone fall in no range: Decide
    // and EntryStates handle them.
    if (state >= 68 && state <= 73)
        Rush(hero);
    else if (state == 76 || state == 77)
        EscapeJump(hero);
    else if (state >= 78 && state <= 82)
        EdgeDash(dt, hero);
    else if (state >= kSpecial && state <= 93)
        Special(hero);
    else if (state == kKnockBack) {
        // flip 1 means the hero is at his left, so the push is to the right, away from him.
        speedX = flip == 1 ? 1.5f : -1.5f;
        if (timer <= 0.0f) {
            behaviorId = nextBehaviorId;
            if (behaviorId == kDeciding)
                timer = 4.0f;
        }
    } else if (state >= kJumpAcross && state <= 100)
        JumpAcross(dt, hero);
    else if (state >= kSlam && state <= 103)
        Slam(hero);
    else if (state >= kBeaten && state <= 110)
        Outro(dt, hero);
}

void Rival::Special(GenericPlayer& hero) {
    GameWideState& game = GameWide();
    switch (behaviorId) {
    case 83:
        if (!onGround)
            break;
        leapSpeed = flip == 1 ? -9.0f : 9.0f;
        animation.SetAnimation(2, animation.maxFrames, -1.0f);
        animation.sprX = 0;
        // A launch of -20 to -24; at 4 per unit of gravity he rises for 5 to 6 units.
        fallSpeed = -20.0f - 4.0f * static_cast<float>(Random::Int(0, 1000)) / 1000.0f;
        behaviorId = 84;
        break;
    case 84:
        speedX = leapSpeed;
        animation.sprX = fallSpeed > 0.0f ? 1 : 0;
        // The leap ends only back on the arena floor (floorY within 1.5 px), not on a higher
        // ledge.
        if (onGround && std::fabs(static_cast<float>(floorY) - box.y) <= 1.5f) {
            fallSpeed = 0.0f;
            specialSpot = {box.x, box.y};
            animation.SetAnimation(0, 1, -1.0f);
            specialPending = false;
            timer = 3.0f;
            flip = box.x > hero.box.x ? 1 : 0;
            behaviorId = 85;
        }
        break;
    case 85:
        if (timer <= 0.0f) {
            animation.SetAnimation(22, 2, -1.0f);
            behaviorId = 86;
        }
        break;
    case 86:
        if (animation.IsAnimationEnd()) {
            hidden = true;
            SpawnAnimatedParticle(tarn::TruncateToInt(box.x - 8.0f), tarn::TruncateToInt(box.y - 8.0f), 0.0f, 0.0f,
                                  5, 1.0f, 0, kVanishPuff);
            // He drops 48 px below where he stood and stays hidden there for 15 units.
            box.y += 48.0f;
            timer = 15.0f;
            box.x = hero.box.x;
            behaviorId = 87;
        }
        break;
    case 87:
        // speedY was copied from fallSpeed; zeroing both speeds keeps Move from shifting him while
        // he is hidden.
        speedX = 0.0f;
        speedY = 0.0f;
        if (timer <= 0.0f) {
            box.x = hero.box.x;
            // With the timer at zero, the duel opens on the next frame.
            timer = 0.0f;
            SpawnAnimatedParticle(tarn::TruncateToInt(box.x - 8.0f), tarn::TruncateToInt(box.y - 58.0f), 0.0f,
                                  0.0f, 5, 1.0f, 0, kReturnPuff);
            behaviorId = 88;
        }
        break;
    case 88:
        if (timer <= 0.0f) {
            // The duel opens as a combo on this boss.
            hero.SetFreezee(false);
            game.comboState = 11;
            box.x = hero.box.x;
            // Down 48 and up 49 leaves him 1 px above the spot he vanished from.
            box.y -= 49.0f;
            hidden = false;
            behaviorId = kInDuel;
            ComboStatus& combo = game.comboStatus;
            combo = ComboStatus();
            combo.target = this;
            combo.cameraSpeed = 12.0f;
            hero.onDash = false;
            combo.playerStarted = hero.box.y;
            combo.originalX = tarn::TruncateToInt(hero.box.x);
            combo.started = box.y;
            const GenericPoint<int> centre = GetCameraCenter();
            combo.posTarget = {static_cast<float>(centre.x - 4), static_cast<float>(centre.y - 22)};
            Once(animation, 16, 2, -1.0f);
            // Applies the first duel frame without advancing time.
            animation.Update(0.0f);
        }
        break;
    case kDuelReturn:
        if (animation.IsAnimationEnd()) {
            box.x = specialSpot.x;
            box.y = specialSpot.y;
            animation.SetAnimation(16, 1, -1.0f);
            behaviorId = 92;
        }
        break;
    case 92:
        if (animation.IsAnimationEnd()) {
            animation.SetAnimation(0, 0, -1.0f);
            behaviorId = kDeciding;
            timer = 5.0f;
        }
        break;
    default:
        break;
    }
}

void Rival::Move(float dt) {
    if (!noPhysics) {
        const bool steppingSideways = speedX != 0.0f;
        if (PoolManager* pools = blocks::Pools()) {
            const int32_t group = GameWide().collisionPoolId;
            float still = 0.0f;
            // The horizontal pass runs alone first, so a wall can zero speedX before the combined
            // pass clips the vertical part. The checks below read a zeroed speed as contact.
            Collision::MoveAndCollide(speedX, still, dt, this, *pools, group, 0.5f);
            Collision::MoveAndCollide(speedX, speedY, dt, this, *pools, group, 0.5f);
        }
        wallStopped = steppingSideways && speedX == 0.0f;
        // Only a downward fall stopped counts as ground; a rise stopped by a ceiling does not.
        onGround = speedY == 0.0f && fallSpeed > 0.0f;
    }
    // The speeds left after clipping move the box; with noPhysics nothing clips them.
    box.x += speedX * dt;
    box.y += speedY * dt;
}

void Rival::NotifyDamage(GameObject*, int32_t amount) {
    // Slam states, dash blows and any blow before the fight phase do nothing.
    if ((behaviorId >= kSlam && behaviorId <= 103) || amount == kDashBlow || masterBehaviorId < kPhaseFight)
        return;
    // Beaten, he takes no more: a hit now would break off the walk-out.
    if (behaviorId >= kBeaten)
        return;
    if (immune) {
        RefuseBlow();
        return;
    }
    TakeBlow(amount);
    // The special is armed only when a blow leaves health at exactly 10 or 5.
    if (health == 10 || health == 5)
        specialPending = true;
    GenericPlayer* hero = GetCurrentPlayer();
    if (health == 0)
        Defeat(hero);
    else if (hero)
        HitReaction(*hero);
}

void Rival::HitReaction(GenericPlayer& hero) {
    if (!onGround || noHitReaction || behaviorId == 83 || behaviorId == 84 || behaviorId == kInDuel)
        return;
    // A blow during the pause before he vanishes drops the special, so the knock-back does not
    // lead back into it.
    if (behaviorId == 85)
        specialPending = false;
    effectVisible = false;
    // Rows 17 and 18 for the first and second hit in a row.
    animation.SetAnimation(17 + hitCount, 1, -1.0f);
    flip = CentreX(hero) <= CentreX(*this) ? 1 : 0;
    behaviorId = kKnockBack;
    // A small hop of -2 to -2.5, which lifts him off the ground so further blows skip the reaction
    // until he lands.
    fallSpeed = -2.0f - 0.5f * static_cast<float>(Random::Int(0, 1000)) / 1000.0f;
    hitCount += 1;
    if (Random::Int(0, 1000) < 500)
        nextBehaviorId = kJumpAcross;
    else
        nextBehaviorId = specialPending ? kSpecial : kDeciding;
    hitCountTimer = 8.0f;
    timer = 4.3f;
    // For example, hits with hitCount 0, 1 and 2 give rows 17, 18 and 19; the third raises it to
    // 3, so it resets and the slam starts with a fall speed of 10.
    if (hitCount >= kStunningHits) {
        hitCountTimer = 1.0f;
        fallSpeed = 10.0f;
        hitCount = 0;
        behaviorId = kSlam;
    }
}

void Rival::Defeat(GenericPlayer* hero) {
    Loop(animation, 20, 1, 2.0f);
    health = 0;
    // He never counts as dead, so the outro keeps running.
    forcedAlive = true;
    if (Sound* music = GetLevelContext().BossMusic())
        music->FadeOut(0.2f, 0.0f);
    if (hero) {
        hero->SetFreezee(true);
        flip = box.x > hero->box.x ? 1 : 0;
    }
    behaviorId = kBeaten;
    // The sword flies off, away from a wall close behind.
    weaponBox = {box.x, box.y - 2.0f, 2.0f, 16.0f};
    bool wall = false;
    if (PoolManager* pools = blocks::Pools()) {
        const GenericRect<float> kept = box;
        // His box is swapped for the sword's box widened by 16 px each side (34 px) to probe for
        // contact, then restored.
        box = {weaponBox.x - 16.0f, weaponBox.y, weaponBox.w + 32.0f, weaponBox.h};
        wall = !Collision::GetCollidingObjects(this, *pools, GameWide().collisionPoolId, true).empty();
        box = kept;
    }
    // Any contact sends the sword left, as does the hero standing to his left; otherwise it flies
    // right. Either way it rises at -8.
    weaponSpeed = {wall || flip == 1 ? -4.0f : 4.0f, -8.0f};
    weaponState = 1;
    weaponFrame = 0;
    weaponTimer = 0.2f;
    // The hop clears onGround so kBeaten waits for a real landing.
    fallSpeed = -10.0f;
    onGround = false;
}

void Rival::MoveWeapon(float dt) {
    // Sword gravity is 3 per unit, capped at 15; it cycles 8 frames, one every 0.2 units.
    weaponSpeed.y = std::min(weaponSpeed.y + 3.0f * dt, 15.0f);
    weaponTimer -= dt;
    if (weaponTimer <= 0.0f) {
        weaponFrame = (weaponFrame + 1) % 8;
        weaponTimer = 0.2f;
    }
    weaponSprite.clip = {16.0f * static_cast<float>(weaponFrame), 0.0f, 16.0f, 16.0f};
    // Read before clipping, so a vertical stop during this frame shows as landing.
    const bool falling = weaponSpeed.y != 0.0f;
    if (PoolManager* pools = blocks::Pools()) {
        // The sword is clipped as a box of its own.
        const GenericRect<float> kept = box;
        box = weaponBox;
        Collision::MoveAndCollide(weaponSpeed.x, weaponSpeed.y, dt, this, *pools, GameWide().collisionPoolId, 0.5f);
        box = kept;
    }
    weaponBox.x += weaponSpeed.x * dt;
    weaponBox.y += weaponSpeed.y * dt;
    if (falling && weaponSpeed.y == 0.0f) {
        weaponState = 2;
        weaponSprite.clip = {0.0f, 16.0f, 16.0f, 16.0f};
    }
}

void Rival::Outro(float dt, GenericPlayer& hero) {
    if (weaponState == 1)
        MoveWeapon(dt);
    switch (behaviorId) {
    case kBeaten:
        if (onGround) {
            behaviorId = 107;
            Loop(animation, 21, 1, 2.0f);
            timer = 20.0f;
        } else {
            // In the air he drifts right at 5 until he lands.
            speedX = 5.0f;
        }
        break;
    case 107:
        if (timer <= 0.0f) {
            // masterBehaviorId 0 also makes NotifyDamage ignore every blow from here on.
            noPhysics = true;
            speedX = 0.0f;
            speedY = 0.0f;
            behaviorId = kWalkOut;
            masterBehaviorId = 0;
        }
        break;
    case kWalkOut: {
        // With noPhysics, the speedY taken from fallSpeed would sink him through the floor.
        speedY = 0.0f;
        if (timer <= 0.0f) {
            outroRow = (outroRow + 1) % 4;
            timer = 1.0f;
        }
        hero.forceWalking = true;
        hero.ignoreCollision = true;
        hero.forceSpeed = 8.0f;
        hero.SetGravity(0.0f);
        hero.lookDir = 0;
        hero.ForceSprite(outroRow, 1, true);
        // The level completes once the hero passes 50 px beyond the arena's right edge.
        if (hero.box.x >= static_cast<float>(arenaRight + 50))
            GetLevelContext().CompleteLevel(true);
        break;
    }
    default:
        break;
    }
}

void Rival::Render() {
    if (hidden)
        return;
    // hitflash::End is called only when Begin succeeded.
    const bool flashing = flashTimer > 0.0f && hitflash::Begin();
    animation.ApplyFrame(bodySprite, flip);
    effectAnimation.ApplyFrame(effectSprite, flip);
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const float left = box.x - static_cast<float>(camera.x) - 7.0f;
    const float top = box.y - static_cast<float>(camera.y) - 9.0f;
    // The body is hidden during the cut-in and until the intro's second step reveals him.
    if (sceneStep != 1 && !notYetShown)
        bodySprite.Render(tarn::TruncateToInt(left), tarn::TruncateToInt(top), 0.0);
    if (effectVisible)
        effectSprite.Render(tarn::TruncateToInt(left + effectOffset.x), tarn::TruncateToInt(top + effectOffset.y), 0.0);
    if (flashing)
        hitflash::End();
    DrawComboSign(warningSprite);
    // The cut-in is drawn full screen from the origin, over the body and the combo sign.
    if (sceneStep == 1)
        cutInSprite.Render(0, 0, 0.0);
    // The sword is drawn over its own box.
    if (weaponState > 0)
        weaponSprite.Render(tarn::TruncateToInt(weaponBox.x - static_cast<float>(camera.x) - 7.0f),
                            tarn::TruncateToInt(weaponBox.y - static_cast<float>(camera.y) + 1.0f), 0.0);
}
