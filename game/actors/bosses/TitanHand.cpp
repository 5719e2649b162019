/*
 * Runs a titan's hand as a per-frame state machine kept in `state`. Update advances the thruster
 * animation, kills the hand once the titan is gone, and adopts `pendingState` only near the bob's
 * rest height. It then runs StateStep and moves the box by `speed`, except in kFollow, where y
 * comes straight from the bob. The sweep goes kLower, kSweepWindUp, kSweep, kReturn; the slam goes
 * kRise, kAim, kSlam, kRest, kReturn. kReturn ends in kFollow after setting the titan's phase to
 * kWalkIn, and the slam briefly clears the titan's `solid` flag.
 */
#include "game/actors/bosses/TitanHand.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/render/ScreenManager.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/TitanBot.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/collision/Collision.h"
#include "objects/collision/RectGeometry.h"

namespace {

constexpr const char* kBodySheet = "kestrun:final1/titanbot hand.png";
constexpr const char* kThrusterSheet = "kestrun:final1/fx titanbot5.png";
constexpr const char* kThrustSound = "sound:thrust jet.wav";
constexpr const char* kSmashSound = "sound:smash.wav";
// Cell size of the body sheet's frame grid.
constexpr int32_t kCell = 32;

constexpr float kBobRate = 0.5f;
constexpr float kBobHeight = 2.0f;
// Scales the follow speed taken from the gap between the hand and the titan.
constexpr float kFollowPull = 4.0f;
// The sweep: how low, how long the wind-up, how fast and how far.
constexpr float kLowerSpeed = 2.0f;
// The lowering stops once the hand is this far below baseY; y grows downwards.
constexpr float kLowerDepth = 16.0f;
constexpr float kSweepWindUpTime = 5.0f;
// Negative, so the sweep goes left.
constexpr float kSweepSpeed = -28.0f;
// The sweep ends once box.x is more than this far left of anchorX.
constexpr float kSweepReach = 128.0f;
// The way back.
constexpr float kReturnSpeed = 6.0f;
// Negative, so rising; ReturnStep flips the sign to move down instead.
constexpr float kReturnRise = -2.0f;
// The slam: rise, aim, throw, fall and the rest on the ground.
constexpr float kRiseSpeed = -3.0f;
constexpr float kAimTime = 4.0f;
// Only x is set by the throw; speed.y starts at 0 and kSlamGravity pulls it down.
constexpr float kThrowSpeed = -13.0f;
constexpr float kSlamGravity = 2.5f;
constexpr float kOverTarget = 20.0f;
// Step size handed to Collision::MoveAndCollide during the slam.
constexpr float kSlamStep = 0.2f;
constexpr float kRestTime = 8.0f;

// Every sound of the hand goes through here with the same volume and pitch arguments.
void SoundAt(GameObject* object, const char* name) {
    PlaySoundAtObject(object, name, 100.0f, 1.0f, {});
}

}  // namespace

// Pool-slot constructor: nothing set beyond registration.
TitanHand::TitanHand() {
    OBJ_REGISTER();
}

TitanHand::TitanHand(float x, float y, TitanBot* owner) : Monster(x, y, 93, 0), titan(owner) {
    OBJ_REGISTER();
    health = 10;
    depth = 1000;
    box.w = 32.0f;
    box.h = 24.0f;
    // The hand never loses health to hits; Update ends it when the titan dies.
    immune = true;
    haveDrag = true;
    solid = false;
    spiky = false;
    // Rest height: the bob oscillates around it, and ReturnStep brings the hand back to it.
    baseY = tarn::TruncateToInt(box.y);
    sprite = blocks::LevelSprite(kBodySheet);
    sprite.SetGrid(kCell, kCell);
    sprite.SetFrame(0, 0);
    thrusterSprite = blocks::LevelSprite(kThrusterSheet, 4, 0.4f);
}

void TitanHand::Update(float dt) {
    thrusterSprite.Update(dt);
    GameObject* hero = GameWide().currentPlayer;
    if (!hero)
        return;
    if (!titan || titan->IsDead()) {
        // With the titan gone, the hand dies too and runs no state step.
        health = 0;
        return;
    }
    if (state == kFollow)
        bobPhase += kBobRate * dt;
    // A hero standing on the hand rides its last move.
    lastStep = {speed.x * lastDt, speed.y * lastDt};
    // lastDt is overwritten only after lastStep is taken, so the last speed pairs with the dt it
    // moved by.
    lastDt = dt;
    // An attack starts only with the hand near its rest height.
    if (pendingState != 0 && std::fabs(kBobHeight * std::sin(bobPhase)) <= 1.0f) {
        // pendingState 0 means nothing is pending, so the check relies on kFollow being 0. For
        // example, bobPhase 0 passes (|2·sin 0| = 0), while bobPhase π/2 gives 2 and waits.
        state = pendingState;
        pendingState = 0;
    }
    StateStep(dt, hero);
    box.x += speed.x * dt;
    // In kFollow any speed.y is ignored: y is recomputed from baseY and the bob.
    if (state == kFollow)
        box.y = static_cast<float>(baseY) + kBobHeight * std::sin(bobPhase);
    else
        box.y += speed.y * dt;
}

void TitanHand::StateStep(float dt, GameObject* hero) {
    switch (state) {
    case kFollow:
        // The speed is proportional to the gap to 4 px left of the titan. For example, a gap of 20
        // with dt 0.1 gives speed 8, and Update then moves 0.8.
        speed.x = ((titan->box.x - 4.0f) - box.x) * dt * kFollowPull;
        break;
    case kLower:
        speed.y = kLowerSpeed;
        if (box.y >= static_cast<float>(baseY) + kLowerDepth) {
            state = kSweepWindUp;
            speed.y = 0.0f;
            // The hand holds low for kSweepWindUpTime before sweeping.
            timer = kSweepWindUpTime;
        }
        break;
    case kSweepWindUp:
        timer -= dt;
        if (timer <= 0.0f) {
            SoundAt(this, kThrustSound);
            // Damage is set as the sweep starts, so the sweep hits for kSweepDamage.
            dmg = kSweepDamage;
            state = kSweep;
            spiky = true;
        }
        break;
    case kSweep:
        speed.x = kSweepSpeed;
        // speed.x stays at kSweepSpeed into kReturn until ReturnStep overwrites it.
        if (box.x < static_cast<float>(anchorX) - kSweepReach) {
            state = kReturn;
            spiky = false;
        }
        break;
    case kReturn:
        ReturnStep(hero);
        break;
    case kRise:
        speed.y = kRiseSpeed;
        // The hand rises until its top is level with or above the titan's top.
        if (titan->box.y >= box.y) {
            state = kAim;
            speed.y = 0.0f;
            timer = kAimTime;
            spiky = true;
            // The aimed hand already bites as hard as the slam.
            dmg = kSlamDamage;
            // The hero's x is taken once, so the slam heads for where the hero stood when aiming
            // began.
            targetX = tarn::TruncateToInt(hero->box.x);
        }
        break;
    case kAim:
        timer -= dt;
        if (timer <= 0.0f) {
            SoundAt(this, kThrustSound);
            state = kSlam;
            // Vertical speed restarts at 0; SlamStep adds gravity from here on.
            speed = {kThrowSpeed, 0.0f};
        }
        break;
    case kSlam:
        SlamStep(dt);
        break;
    case kRest:
        timer -= dt;
        spiky = false;
        // While resting the hand is a platform for a hero above it; after kRestTime it returns.
        SolidOverHero(hero);
        if (timer <= 0.0f)
            state = kReturn;
        break;
    default:
        break;
    }
}

// The hand moves right at kReturnSpeed until back at anchorX, then corrects its height. For
// example, 16 px below baseY gives offRest 16 and speed.y -2.
void TitanHand::ReturnStep(GameObject* hero) {
    spiky = false;
    SolidOverHero(hero);
    speed.x = kReturnSpeed;
    if (box.x >= static_cast<float>(anchorX)) {
        solid = false;
        speed.x = 0.0f;
        const float offRest = box.y - static_cast<float>(baseY);
        // Within 1 px of baseY counts as home.
        if (std::fabs(offRest) >= 1.0f) {
            // Back to its rest height: up from the floor, and down from a
            // ledge that held it higher (rising from there, it would never
            // get back, and the titan would wait for it for ever).
            speed.y = offRest > 0.0f ? kReturnRise : -kReturnRise;
        } else {
            speed.y = 0.0f;
            // Control goes back to the titan only once the hand is both at anchorX and at rest
            // height.
            titan->phase = TitanBot::kWalkIn;
            state = kFollow;
        }
    }
    // A hand moving up is never solid, whatever SolidOverHero decided.
    if (speed.y < 0.0f)
        solid = false;
}

void TitanHand::SlamStep(float dt) {
    speed.y += kSlamGravity * dt;
    // While overlapping the titan, the collision step is skipped and Update moves the hand freely.
    const bool onTitan = RectsOverlap(box, titan->box);
    // Once past the aimed point it only falls, so that it comes down there.
    if (static_cast<float>(targetX) >= box.x + kOverTarget && !onTitan)
        speed.x = 0.0f;
    // The titan is non-solid during the hand's collision step and is set solid afterwards,
    // whatever its flag was before.
    titan->solid = false;
    solid = false;
    dmg = kSlamDamage;
    if (!onTitan)
        if (PoolManager* pools = blocks::Pools())
            Collision::MoveAndCollide(speed.x, speed.y, dt, this, *pools, GameWide().collisionPoolId, kSlamStep);
    titan->solid = true;
    // A landing is read as speed.y being 0 after the collision step; otherwise the slam goes on.
    if (speed.y != 0.0f)
        return;
    state = kRest;
    speed.x = 0.0f;
    timer = kRestTime;
    // On landing the hand switches from hurting to being a platform.
    solid = true;
    SoundAt(this, kSmashSound);
    ScreenManager::GetInstance().StartShake({1.0f, 1.0f}, 0.5f, 2.0f);
}

void TitanHand::Render() {
    // Nothing is drawn when PreRender refuses.
    if (!PreRender())
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const float x = box.x - static_cast<float>(camera.x);
    const float y = box.y - static_cast<float>(camera.y);
    // The body is drawn 6 px above the box, which is shorter than a 32 px cell.
    sprite.Render(tarn::TruncateToInt(x), tarn::TruncateToInt(y - 6.0f), 0.0);
    if (spiky)
        thrusterSprite.Render(tarn::TruncateToInt(x + box.w), tarn::TruncateToInt(y - 8.0f), 0.0);
}
