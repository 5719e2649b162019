// The events built into the trigger's update: the motorbike ramp, the
// checkpoint, the ride onto the motorbike, the chase by the bear boss's
// figure and the two walls that break.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/BikePlayer.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/HeroForms.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "game/world/ActorMakers.h"
#include "game/world/LevelContext.h"
#include "objects/ObjectSound.h"
#include "objects/effects/Particle.h"

namespace {
// The ride's stretch of the level: the camera pans to it, and the bike
// rides in until it reaches its start.
constexpr int kPanEndX = 3264;
constexpr int kPanEndY = 152;
constexpr float kRideStartX = 3328.0f;
constexpr float kPanSpeed = 6.0f;
constexpr float kPanRise = 0.5f;
constexpr float kRideWait = 10.0f;
// The chase figure keeps this far behind the hero and ends this far ahead
// of where it started.
constexpr float kChaseGap = 64.0f;
constexpr int32_t kChaseEnd = 256;
constexpr int32_t kChaseRow = 288;
// A wall's states: standing, breaking, broken.
constexpr int32_t kWallBreaking = 1;
constexpr int32_t kWallBroken = 2;

BikePlayer* CurrentBike() {
    return dynamic_cast<BikePlayer*>(GetCurrentPlayer());
}

// An explosion that stays over everything drawn by y.
void WallExplosion(float x, float y) {
    if (Particle* blast = heroforms::SmallExplosion(x, y))
        blast->depth = 9999;
}
}  // namespace

void QuickTimeEventBlock::RunBuiltInEvents(float dt, bool touching) {
    if (name == kWall1Event || name == kWall2Event) {
        ArmWall();
        BreakWall(dt);
        return;
    }
    if (!touching && stateId <= 0)
        return;
    if (name == kRampEvent)
        Ramp();
    else if (name == kSaveEvent)
        Save();
    else if (name == kBikeEvent)
        BikeRide(dt);
    else if (name == kChaseEvent) {
        if (stateId == 0)
            StartChase();
        if (stateId == 1)
            Chase(dt);
    }
}

void QuickTimeEventBlock::Ramp() {
    // Only the bike has a leap to start.
    BikePlayer* bike = CurrentBike();
    if (!bike)
        return;
    bike->StartLeap();
    dead = true;
}

void QuickTimeEventBlock::Save() {
    GameWideState& game = GameWide();
    Checkpoint& checkpoint = game.checkpoint;
    if (const std::string* file = GetLevelContext().FileName())
        checkpoint.levelFile = *file;
    checkpoint.x = tarn::TruncateToInt(box.x);
    checkpoint.y = tarn::TruncateToInt(box.y);
    checkpoint.StoreLimits(Camera::GetInstance());
    dead = true;
}

void QuickTimeEventBlock::BikeRide(float dt) {
    switch (stateId) {
    case 0:
        StartRide();
        break;
    case 1:
        if (timer.enabled && timer.time <= 0.0f)
            PanToRide(dt);
        break;
    case 2:
        if (timer.time <= 0.0f) {
            if (BikePlayer* bike = CurrentBike()) {
                bike->SetFreezee(false);
                bike->autoDrive = 1;
                stateId = 3;
            }
        }
        break;
    case 3:
        if (BikePlayer* bike = CurrentBike(); bike && bike->box.x >= kRideStartX) {
            bike->box.x = kRideStartX;
            heroforms::PlaceCamera(static_cast<int>(kRideStartX), tarn::TruncateToInt(bike->box.y));
            bike->autoDrive = 2;
            stateId = 4;
            stateTimer = 5.0f;
            herocamera::Follow(bike);
        }
        break;
    default:
        break;
    }
}

void QuickTimeEventBlock::StartRide() {
    GenericPlayer* hero = GetCurrentPlayer();
    if (!hero)
        return;
    BikePlayer* bike = heroforms::Place(BikePlayer(box.x, box.y - 12.0f));
    // No room for the bike: the hero stays as he is, and may try again.
    if (!bike)
        return;
    heroforms::TakeOver(hero, bike, true);
    bike->SetFreezee(true);
    // The camera pans over to the ride on its own.
    herocamera::Follow(nullptr);
    const Camera& camera = Camera::GetInstance();
    scratchX = static_cast<float>(camera.rect.x);
    scratchY = static_cast<float>(camera.rect.y);
    timer.duration = kRideWait;
    timer.enabled = true;
    forceUpdate = true;
    stateId = 1;
}

void QuickTimeEventBlock::PanToRide(float dt) {
    heroforms::PlaceCamera(static_cast<int>(scratchX), static_cast<int>(scratchY));
    scratchX += kPanSpeed * dt;
    scratchY = std::max(scratchY - kPanRise * dt, static_cast<float>(kPanEndY));
    GameWide().wallTrigger = kWall2Event;
    if (Camera::GetInstance().rect.x >= kPanEndX) {
        heroforms::PlaceCamera(kPanEndX, kPanEndY);
        stateId = 2;
        timer.duration = kRideWait;
        timer.Restart();
    }
}

void QuickTimeEventBlock::StartChase() {
    // The figure runs after the hero on foot, who is hidden meanwhile.
    auto* hero = dynamic_cast<Player*>(GetCurrentPlayer());
    if (!hero)
        return;
    hero->hidden = true;
    sprite = blocks::LevelSprite(kChaseSheet);
    sprite.SetClip(0, kChaseRow, 32, 32);
    stateId = 1;
    storeInt = 0;
    scratchX = box.x;
    box.y -= 74.0f;
    stateTimer = 1.0f;
    scratchY = 1.0f;
}

void QuickTimeEventBlock::Chase(float dt) {
    GameObject* hero = blocks::CurrentPlayer();
    // The timer of its running frames is set once and never runs down: the
    // figure keeps its first frame.
    if (stateTimer <= 0.0f) {
        stateTimer = 1.0f;
        sprite.SetClip(32 * storeInt, kChaseRow, 32, 32);
        storeInt = storeInt == 0 ? 1 : 0;
    }
    ExtraX = tarn::TruncateToInt(std::round((box.x - scratchX) * 0.8f));
    if (ExtraX <= 32)
        ExtraY = ExtraX - 32;
    else if (ExtraX <= 128)
        ExtraY = 0;
    else
        ExtraY = 128 - ExtraX;
    if (ExtraX >= kChaseEnd)
        dead = true;
    if (scratchY <= 0.0f && !armed && ExtraX >= 32) {
        armed = true;
        scratchY = 2.0f;
        if (const ActorMakers::MissileMaker& fire = GetActorMakers().missile) {
            MissileLaunch launch;
            launch.at = {static_cast<float>(tarn::TruncateToInt(box.x + static_cast<float>(ExtraX) * 0.6f)),
                         static_cast<float>(tarn::TruncateToInt(box.y - 16.0f))};
            launch.launcher = this;
            launch.target = hero;
            launch.turnRate = 13.0f;
            launch.speed = 23.0f;
            launch.angle = 0.785375f;
            launch.delay = 5.0f;
            launch.homingTime = 30.0f;
            fire(launch);
        }
    } else {
        armed = false;
    }
    scratchY -= dt;
    if (hero)
        box.x = hero->box.x - kChaseGap;
}

void QuickTimeEventBlock::ArmWall() {
    // Each time the trigger names it the wall starts its count over (the
    // ride's pan names it in every frame, so it breaks once the pan is
    // done); a broken wall stays broken and leaves the trigger to another.
    GameWideState& game = GameWide();
    if (stateId == kWallBroken || game.wallTrigger != name)
        return;
    game.wallTrigger.clear();
    stateId = kWallBreaking;
    if (name == kWall2Event) {
        stateTimer = 1.0f;
        storeInt = 4;
    } else {
        stateTimer = 3.0f;
        storeInt = 3;
    }
}

void QuickTimeEventBlock::BreakWall(float dt) {
    if (stateId != kWallBreaking)
        return;
    const bool second = name == kWall2Event;
    if (stateTimer <= 0.0f) {
        stateTimer = 3.0f;
        const int rx = second ? std::rand() % 9 : std::rand() % 3 - 2;
        const int ry = std::rand() % 24;
        WallExplosion(box.x + static_cast<float>(rx), box.y + static_cast<float>(ry));
        PlaySoundAtObject(this, kBoomSound, 100.0f, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f});
        storeInt -= 1;
    }
    stateTimer -= dt;
    if (storeInt > 0)
        return;
    storeInt = 0;
    stateId = kWallBroken;
    if (second)
        blocks::PlayEffect(kWallDownSound);
    WallExplosion(box.x + 2.0f, box.y - 2.0f);
    WallExplosion(box.x + 2.0f, box.y + 12.0f);
    WallExplosion(box.x + 2.0f, box.y + 24.0f);
    solid = false;
    sprite.SetClip(16, 0, 16, 32);
}
