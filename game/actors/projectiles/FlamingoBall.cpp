/*
 * A boss fireball. After its delay it plays the show sound, advances the charge animation, counts
 * down flightTime, then orbits or flies and hurts the hero it overlaps. It bursts on a solid block
 * once flightTime is spent. Charge walks rows 0, 1 and 2, then swaps to the flight sheet, where a
 * fan ball starts its flight; a ring ball circles until ringRelease is set.
 */
#include "game/actors/projectiles/FlamingoBall.h"

#include <cmath>
#include <numbers>

#include "engine/audio/Sound.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kCell = 16.0f;
constexpr float kFlightSpeed = 12.0f;
constexpr float kFallSpeed = 6.0f;
constexpr float kWobble = 4.0f;
constexpr float kTurnRate = 0.5f;
constexpr float kSoundPause = 2.0f;

void PlayUnplaced(const char* name) {
    Sound::PlayOnce(name, false, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

}  // namespace

// Every live ball subtracts its own dt, so with five balls the 2-unit pause runs out after 0.4 dt
// units.
float FlamingoBall::soundCooldown = 0.0f;

FlamingoBall::FlamingoBall() {
    OBJ_REGISTER();
}

FlamingoBall::FlamingoBall(int32_t x, int32_t y, int32_t index, FlamingFlamingo* launcher, bool aimed)
    : launcher(launcher), aimed(aimed) {
    OBJ_REGISTER();
    box = {static_cast<float>(x) - 4.0f, static_cast<float>(y) + 4.0f, 8.0f, 8.0f};
    origin = {box.x, box.y};
    maxDistance = 1800.0f;
    dead = false;
    solid = false;
    dieOffScreen = false;
    sprite = blocks::LevelSprite(kChargeSheet);
    animation.SetGridSize(kCell, kCell);
    animation.SetAnimation(0, 6, 0.8f);
    if (index >= 0) {
        // Fan ball i waits i. Its charge and its wall-free flight are counted only after the wait
        // and last 5i + 12 and 5i + 17, so index 2 gives 2, 22 and 27.
        delay = static_cast<float>(index);
        chargeTime = static_cast<float>(index * 5 + 12);
        flightTime = static_cast<float>(index * 5 + 17);
    } else {
        orbiting = true;
        // Index -120 gives a start angle of 120 degrees and a delay of 120 / 60 * 1.5 = 3.
        angle = static_cast<float>(-index) * std::numbers::pi_v<float> / 180.0f;
        delay = static_cast<float>(-index) / 60.0f * 1.5f;
        chargeTime = 999.0f;
        flightTime = 9999.0f;
    }
}

void FlamingoBall::Update(float dt) {
    soundCooldown -= dt;
    animation.Update(dt);
    // A null launcher also ends it; Orbit reads the launcher's box, so it needs one.
    if (!launcher || launcher->IsDead()) {
        dead = true;
        return;
    }
    if (delay > 0.0f) {
        delay -= dt;
        // Ring balls turn during their wait too, so every ball keeps the spacing of its start
        // angle.
        if (orbiting)
            angle += kTurnRate * dt;
        return;
    }
    if (!launchSoundDone) {
        launchSoundDone = true;
        PlayUnplaced(kShowSound);
    }
    Charge(dt);
    flightTime -= dt;
    if (orbiting)
        Orbit(dt);
    else
        Fly(dt);
    GameObject* hero = GameWide().currentPlayer;
    if (hero && RectsOverlap(box, hero->box))
        hero->NotifyDamage(launcher, kDamage);
    PoolManager* pools = blocks::Pools();
    if (flightTime <= 0.0f && pools && Collision::TouchesSolidBlock(this, *pools, box)) {
        SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), 0.0f, 0.0f, 6, 1.0f, 0,
                              kExplosion);
        dead = true;
    }
}

void FlamingoBall::Charge(float dt) {
    if (animation.IsAnimationEnd() && animation.sprY == 0 && chargeTime > 0.0f)
        animation.SetAnimation(1, 4, 1.8f);
    chargeTime -= dt;
    if (chargeTime <= 0.0f && animation.sprY == 1 && !orbiting) {
        animation.SetAnimation(2, 2, 1.8f);
    } else if (animation.IsAnimationEnd() && animation.sprY == 2) {
        sprite = blocks::LevelSprite(kFlightSheet);
        animation.SetAnimation(0, 6, 1.2f);
        if (!orbiting)
            StartFlight();
    }
}

void FlamingoBall::StartFlight() {
    const GameObject* hero = GameWide().currentPlayer;
    if (!aimed || !hero) {
        velocity = {0.0f, kFallSpeed};
        return;
    }
    // The aim is taken once, centre to centre, at launch; the ball does not follow the hero
    // afterwards.
    const float a = std::atan2((hero->box.y + hero->box.h / 2.0f) - (box.y + box.h / 2.0f),
                               (hero->box.x + hero->box.w / 2.0f) - (box.x + box.w / 2.0f));
    velocity = {kFlightSpeed * std::cos(a), kFlightSpeed * std::sin(a)};
}

void FlamingoBall::Orbit(float dt) {
    angle += kTurnRate * dt;
    const GenericRect<float>& around = launcher->box;
    box.x = around.x + around.w / 2.0f - 6.0f + kOrbitRadius * std::cos(angle);
    box.y = around.y + around.h / 2.0f - 8.0f + kOrbitRadius * std::sin(angle);
    // On release the ball heads straight out along its radius. Walls can stop it after 1 dt unit,
    // and it can now die off screen.
    if (!launcher->ringRelease)
        return;
    orbiting = false;
    flightTime = 1.0f;
    velocity = {kFlightSpeed * std::cos(angle), kFlightSpeed * std::sin(angle)};
    sprite = blocks::LevelSprite(kFlightSheet);
    animation.SetAnimation(0, 6, 1.2f);
    dieOffScreen = true;
}

void FlamingoBall::Fly(float dt) {
    // Velocity is zero before a flight, so this moves nothing until then. An unaimed ball's x then
    // swings up to 4 either side as its phase grows by dt.
    if (!aimed && velocity.y != 0.0f) {
        angle += dt;
        box.x += kWobble * std::cos(angle) * dt;
    } else {
        box.x += velocity.x * dt;
    }
    box.y += velocity.y * dt;
    if (velocity.y == 0.0f || flightSoundDone)
        return;
    // The flag is set even when the cooldown blocks the sound, so each ball tries the sound at
    // most once.
    flightSoundDone = true;
    if (soundCooldown <= 0.0f) {
        soundCooldown = kSoundPause;
        PlayUnplaced(kFlightSound);
    }
}

void FlamingoBall::Render() {
    if (delay > 0.0f)
        return;
    const float x = box.x - 4.0f;
    const float y = box.y - 4.0f;
    if (Falling()) {
        animation.Render(static_cast<float>(blocks::ScreenX(x)), static_cast<float>(blocks::ScreenY(y)), sprite,
                         SDL_FLIP_NONE, 90.0f);
        return;
    }
    animation.Render(static_cast<float>(blocks::ScreenX(x)), static_cast<float>(blocks::ScreenY(y)), sprite,
                     velocity.x < 0.0f ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, 0.0f);
}
