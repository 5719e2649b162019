/*
 * Runs the titan's fight as a phase machine that Update advances once per frame: it bobs the body
 * around baseY, steps the sprites and lets PhaseStep switch on `phase`. In kChoose, Choose draws
 * an attack from the bag and either hands control to the hand through its pendingState or starts a
 * body animation whose end, checked by PassComplete, opens the volley or the laser. The phases
 * share `timer` and `subTimer`, and each phase sets them afresh. Launch schedules each missile
 * through EventScheduler, and pooledSerial lets a late missile tell whether its titan still
 * occupies the slot. Damaged counts only sword hits on WeakSpot; a fatal hit starts kDying, and
 * DyingStep sinks the titan and then calls Die, which runs the Lua global.
 */
#include "game/actors/bosses/TitanBot.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/log/Console.h"
#include "engine/math/Angles.h"
#include "engine/util/Random.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/bosses/TitanHand.h"
#include "game/world/GameWideState.h"
#include "game/world/LevelContext.h"
#include "game/world/ActorMakers.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaCaller.h"

namespace {

constexpr const char* kBodySheet = "kestrun:final1/titanbot.png";
constexpr const char* kLowerFxSheet = "kestrun:final1/fx titanbot1.png";
constexpr const char* kGroundFxSheet = "kestrun:final1/fx titanbot2.png";
constexpr const char* kLaserSheet = "kestrun:final1/fx titanbot3.png";
constexpr const char* kEyeSheet = "kestrun:final1/fx titanbot8.png";
constexpr const char* kLaserLoop = "sound:pancada continua loop.wav";
constexpr int32_t kBodyCellW = 64;
constexpr int32_t kBodyCellH = 112;
constexpr int32_t kEyeCell = 16;

// Walk-in and the pause before every choice.
constexpr float kWalkSpeed = 2.0f;
constexpr float kWalkDistance = 40.0f;
constexpr float kChoiceWait = 10.0f;
constexpr float kBobRate = 0.5f;
constexpr float kBobHeight = 2.0f;
constexpr float kFlashTime = 1.0f;
// The hand rests this far below the titan's top (plus the hand's own 16).
constexpr float kHandDrop = 77.0f;

// The volley: its length, the time between launches and the rest after it.
constexpr float kVolleyTime = 21.0f;
constexpr float kLaunchInterval = 4.0f;
constexpr float kVolleyRestTime = 20.0f;
constexpr float kMissileStep = 22.0f;
constexpr float kMissileRise = 45.0f;
constexpr float kMissileSpeed = 12.0f;
constexpr float kHalfPi = 1.5707963f;

// The laser: charge, beam, sweep and the sparks along the ground.
constexpr float kChargeTime = 4.0f;
constexpr float kBeamTime = 10.0f;
constexpr float kSweepHold = 20.0f;
constexpr float kSweepReturnWait = 5.0f;
constexpr float kSweepWidth = 65.0f;
constexpr float kSparkInterval = 2.0f;
constexpr float kBeamAngle = 2.3561945f;

// Sinking: its depth, speeds and the time between explosions.
constexpr float kSinkDepth = 156.0f;
constexpr float kSinkSpeed = 4.0f;
constexpr float kExplosionInterval = 1.0f;

constexpr float kSoundDivisor = 100.0f;
constexpr int32_t kFrontDepth = 9999;

void SoundAt(GameObject* object, const char* name) {
    PlaySoundAtObject(object, name, kSoundDivisor, 1.0f, {});
}

Particle* Effect(float x, float y, int32_t frames, float frameTime, const char* image, int32_t depth) {
    // The position is truncated to whole pixels. The depth is set only when a particle was
    // spawned, and a failed spawn returns null to the caller.
    Particle* particle = SpawnAnimatedParticle(tarn::TruncateToInt(x), tarn::TruncateToInt(y), 0.0f, 0.0f, frames,
                                               frameTime, 0, image);
    if (particle)
        particle->depth = depth;
    return particle;
}

// A level position on screen, moved by a whole-pixel offset and then
// truncated.
int OnScreen(float level, int camera, int offset) {
    // Example: level 130.7, camera 100, offset -19 gives 11.7, which truncates to 11.
    return tarn::TruncateToInt(level - static_cast<float>(camera) + static_cast<float>(offset));
}

Sound LevelSound(const char* path) {
    GenericState* state = Game::GetCurrentState();
    // With no running state this returns a default-constructed Sound.
    return state ? state->assetManager.MakeSound(path) : Sound();
}

// The pools that hold the object: the running state's, or the running
// level's when another state is on top of it. Null when neither does (the
// object's state has gone).
PoolManager* PoolsHolding(const GameObject* object) {
    // The running state's pools are checked first and the level's second, so an object held by
    // both resolves to the state's pools.
    if (StateObjects* objects = CurrentObjects(); objects && objects->poolManager.HoldsObject(object))
        return &objects->poolManager;
    if (PoolManager* pools = GetLevelContext().Pools(); pools && pools->HoldsObject(object))
        return pools;
    return nullptr;
}

// The missile of the n-th launch of a volley, fired when its wait is over
// from where the titan is then (sinking, maybe). Nothing comes when the
// titan's pools are gone (the level ended meanwhile), or when it is dead or
// its slot holds another titan (the level began again).
void DropMissile(TitanBot* titan, uint32_t serial, int32_t n) {
    // The pointer alone cannot detect a reused slot because a new titan sits at the same address;
    // the serial captured at launch can.
    if (!PoolsHolding(titan) || titan->pooledSerial != serial || titan->IsDead())
        return;
    const ActorMakers::MissileMaker& fire = GetActorMakers().missile;
    if (!fire)
        return;
    MissileLaunch launch;
    // Each launch lands 22 pixels further left. Example: box.x 200.5 gives 178.5, truncated to
    // 178, for n = 1, and 134 for n = 3; y is 45 above the box.
    launch.at = {static_cast<float>(tarn::TruncateToInt(titan->box.x - kMissileStep * static_cast<float>(n))),
                 static_cast<float>(tarn::TruncateToInt(titan->box.y - kMissileRise))};
    launch.launcher = titan;
    launch.target = GameWide().currentPlayer;
    launch.turnRate = 0.0f;
    launch.speed = kMissileSpeed;
    launch.angle = kHalfPi;
    launch.delay = 0.0f;
    launch.homingTime = 0.0f;
    launch.throughBlocks = true;
    launch.large = true;
    fire(launch);
}

}  // namespace

TitanBot::TitanBot() {
    OBJ_REGISTER();
}

TitanBot::TitanBot(float x, float y) : Monster(x, y, 99, 0) {
    OBJ_REGISTER();
    // The box is lowered before baseY is taken, so bobbing and the sink depth (156 further down)
    // are measured from the lowered top.
    box.y += 10.0f;
    health = 5;
    immune = true;
    spiky = false;
    solid = true;
    // Walk-in ends here, 40 pixels left of the spawn x, truncated.
    standX = tarn::TruncateToInt(x - kWalkDistance);
    box.w = 38.0f;
    box.h = 112.0f;
    baseY = box.y;
    sinkY = tarn::TruncateToInt(box.y + kSinkDepth);
    sprite = blocks::LevelSprite(kBodySheet);
    sprite.SetGrid(kBodyCellW, kBodyCellH);
    sprite.SetFrameCount(1);
    sprite.SetFrame(0, 0);
    lowerFx = blocks::LevelSprite(kLowerFxSheet, 4, 0.4f);
    groundFx = blocks::LevelSprite(kGroundFxSheet, 5, 0.8f);
    laserSprite = blocks::LevelSprite(kLaserSheet, 6, 0.6f);
    eyeSprite = blocks::LevelSprite(kEyeSheet, 2, 0.3f);
    eyeSprite.SetGrid(kEyeCell, kEyeCell);
    laserSound = LevelSound(kLaserLoop);
}

void TitanBot::NotifyInPool(BasepoolBase*) {
    // The counter is shared by every titan and is pre-incremented, so the first stay is 1 and 0
    // stays free for prototypes.
    static uint32_t serials = 0;
    pooledSerial = ++serials;
    PoolManager* pools = blocks::Pools();
    // The hand is placed 77 below the titan's top and keeps a pointer back to this titan; LiveHand
    // uses that pointer to reject a reused slot.
    hand = pools ? static_cast<TitanHand*>(pools->Create<TitanHand>(TitanHand(box.x, box.y + kHandDrop, this)))
                 : nullptr;
    if (!hand)
        ConsoleOut << "TitanBot: no room for its hand, it fights without hand attacks\n";
}

void TitanBot::Kill() {
    laserSound.Stop();
    Monster::Kill();
}

TitanHand* TitanBot::LiveHand() const {
    // Checking hand->titan catches a slot that has since been refilled with another titan's hand.
    return hand && !hand->IsDead() && hand->titan == this ? hand : nullptr;
}

void TitanBot::Update(float dt) {
    GameObject* hero = GameWide().currentPlayer;
    // This counts down every update and may go negative; Render skips drawing while it is above 0.
    flashTimer -= dt;
    depth = 900;
    if (hero && hero->IsDead())
        laserSound.Stop();
    if (hero && RectsOverlap(box, hero->box))
        hero->box.x -= 1.0f;
    // Once dying, bobPhase freezes and the lower and ground effects stop animating; Render also
    // stops drawing them.
    if (phase < kDying) {
        bobPhase += kBobRate * dt;
        lowerFx.Update(dt);
        groundFx.Update(dt);
    }
    eyeSprite.Update(dt);
    sprite.Update(dt);
    // The x from before this update's move lets a hero who is touching the titan be carried by
    // exactly the distance it moved.
    const float x0 = box.x;
    PhaseStep(dt);
    if (phase == kBeam || phase == kSweepLeft || phase == kSweepBack)
        LaserStep(dt);
    // box.y is rebuilt from baseY every update, so DyingStep's sinking of baseY and the bob (plus
    // or minus 2) combine.
    box.y = baseY + kBobHeight * std::cos(bobPhase);
    // A hero touching the titan moves with it.
    if (phase < kDying && hero && RectsOverlap(box, hero->box))
        hero->box.x += box.x - x0;
}

// Zeroing loopCount and frameClock restarts the pass count, so PassComplete waits for this
// animation's own single pass.
void TitanBot::PlayBody(int32_t row, int32_t frames, float frameTime, int32_t stay) {
    sprite.SetFrame(0, row);
    sprite.SetFrameCount(frames);
    if (frameTime > 0.0f)
        sprite.SetFrameTime(frameTime);
    sprite.SetRepeatTimes(1);
    sprite.SetStayLastFrame(stay);
    sprite.loopCount = 0;
    sprite.frameClock = 0.0f;
}

void TitanBot::BackToRest() {
    PlayBody(0, 1, -1.0f, 0);
    phase = kWalkIn;
}

void TitanBot::PhaseStep(float dt) {
    switch (phase) {
    case kWalkIn:
        box.x -= kWalkSpeed * dt;
        // It snaps to standX once within a pixel, which avoids overshooting while moving 2 per
        // unit of dt.
        if (std::fabs(static_cast<float>(standX) - box.x) <= 1.0f) {
            box.x = static_cast<float>(standX);
            phase = kChoose;
            timer = kChoiceWait;
            ConsoleWriteText("Boss ready\n");
        }
        break;
    case kChoose:
        timer -= dt;
        if (timer <= 0.0f)
            Choose();
        break;
    case kVolleyWindUp:
        if (PassComplete()) {
            phase = kVolley;
            timer = kVolleyTime;
            // The first launch comes 4 in, and Launch rearms subTimer itself. With dt of 1 that
            // gives launches at 4, 8, 12, 16 and 20 before the volley ends at 21.
            subTimer = kLaunchInterval;
            volleyCount = 0;
        }
        break;
    case kVolley:
        timer -= dt;
        subTimer -= dt;
        if (subTimer <= 0.0f)
            Launch();
        if (timer <= 0.0f) {
            phase = kVolleyRest;
            timer = kVolleyRestTime;
        }
        break;
    case kVolleyRest:
        timer -= dt;
        if (timer <= 0.0f) {
            phase = kVolleyEnd;
            // The closing body animation must also finish (kVolleyEnd) before the titan returns to
            // rest.
            PlayBody(2, 3, 1.5f, 2);
        }
        break;
    case kLaserWindUp:
        if (PassComplete()) {
            phase = kLaserCharge;
            subTimer = kChargeTime;
        }
        break;
    case kLaserCharge:
        subTimer -= dt;
        if (subTimer <= 0.0f) {
            phase = kBeam;
            // Zeroing subTimer makes LaserStep, which runs later in this same update, spawn its
            // first spark at once.
            subTimer = 0.0f;
            timer = kBeamTime;
            // The sweep goes 65 pixels left of where the beam starts, and SweepStep then brings it
            // back by the same 65.
            sweepTargetX = tarn::TruncateToInt(box.x - kSweepWidth);
            laserSound.Play(true);
        }
        break;
    case kBeam:
        timer -= dt;
        if (timer <= 0.0f) {
            timer = kSweepHold;
            phase = kSweepLeft;
        }
        break;
    case kSweepLeft:
    case kSweepBack:
        SweepStep(dt);
        break;
    case kVolleyEnd:
    case kLaserEnd:
        if (PassComplete())
            BackToRest();
        break;
    case kHandSweep:
    case kHandSlam:
        // The hand gives control back; a hand gone meanwhile cannot.
        if (!LiveHand())
            BackToRest();
        break;
    case kDying:
        DyingStep(dt);
        break;
    default:
        break;
    }
}

void TitanBot::Choose() {
    int32_t attack = attacks.Pick();
    // Without a hand the hand attacks are passed over: the bag never gives
    // the same attack twice running and evens out its uses, so the
    // fourth pick at the latest is the volley or the laser.
    for (int tries = 0; tries < 3 && !LiveHand() && (attack == kAttackSweep || attack == kAttackSlam); ++tries)
        attack = attacks.Pick();
    TitanHand* arm = LiveHand();
    switch (attack) {
    case kAttackSweep:
    case kAttackSlam:
        if (!arm) {
            BackToRest();
            return;
        }
        // The titan then waits in kHandSweep or kHandSlam until PhaseStep sees the hand give
        // control back or vanish.
        arm->pendingState = attack == kAttackSweep ? TitanHand::kLower : TitanHand::kRise;
        arm->anchorX = tarn::TruncateToInt(arm->box.x);
        phase = attack == kAttackSweep ? kHandSweep : kHandSlam;
        break;
    case kAttackVolley:
        phase = kVolleyWindUp;
        PlayBody(1, 4, 1.0f, 3);
        break;
    case kAttackLaser:
        phase = kLaserWindUp;
        PlayBody(3, 7, 1.0f, 6);
        break;
    default:
        BackToRest();
        break;
    }
}

void TitanBot::Launch() {
    subTimer = kLaunchInterval;
    // The launch flash and the rising trail start 1 pixel right of the box and 27 below its top;
    // the missile itself starts elsewhere (see DropMissile).
    const float x = box.x + 1.0f;
    const float y = box.y + 27.0f;
    Effect(x, y, 5, 0.8f, "kestrun:final1/fx titanbot6.png", kFrontDepth);
    if (Particle* rising = Effect(x, y, 2, 0.8f, "kestrun:final1/fx titanbot7.png", 901)) {
        rising->sprite.SetGrid(16, 32);
        rising->sprite.SetFrame(0, 0);
        rising->sprite.SetFrameCount(2);
        rising->sprite.SetRepeatTimes(10);
        rising->sprite.loopCount = 0;
        rising->mode = kParticleLine;
        rising->velocity = {0.0f, -15.0f};
        rising->acceleration = {0.0f, -0.01f};
        rising->loops = 8;
    }
    SoundAt(this, Random::Int(0, 100) <= 50 ? "sound:hit3.wav" : "sound:hit5.wav");
    volleyCount += 1;
    const int32_t n = volleyCount;
    // Only the pointer, the serial and the launch number are captured, and DropMissile re-checks
    // all of them after kMissileDelay.
    TitanBot* self = this;
    const uint32_t serial = pooledSerial;
    EventScheduler::GetInstance().Add([self, serial, n] { DropMissile(self, serial, n); }, kMissileDelay, 0);
}

void TitanBot::SweepStep(float dt) {
    // Slow at both ends of the sweep, fastest in its middle.
    const float v = 6.0f * static_cast<float>(std::sin(DegreesToRadians(
                               std::fabs(box.x - static_cast<float>(sweepTargetX)) / kSweepWidth * 180.0))) +
                    2.0f;
    if (phase == kSweepLeft) {
        box.x -= v * dt;
        if (box.x <= static_cast<float>(sweepTargetX)) {
            phase = kSweepBack;
            timer = kSweepReturnWait;
            // The new target is the x the sweep started from.
            sweepTargetX += static_cast<int32_t>(kSweepWidth);
        }
        return;
    }
    // Here the timer holds kSweepReturnWait, so the beam rests 5 at the left end before moving
    // back.
    timer -= dt;
    if (timer <= 0.0f)
        box.x += v * dt;
    if (box.x >= static_cast<float>(sweepTargetX)) {
        laserSound.FadeOut(0.5f, 0.0f);
        phase = kLaserEnd;
        PlayBody(4, 4, -1.0f, 4);
    }
}

void TitanBot::LaserStep(float dt) {
    laserSprite.Update(dt);
    subTimer -= dt;
    if (subTimer <= 0.0f) {
        // The sparks along the ground keep the depth every spawned effect
        // has; only the launch, the missile and the explosions are placed.
        Effect(box.x - 84.0f + static_cast<float>(Random::Int(0, 20)), baseY + 63.0f, 7, 0.8f,
               "kestrun:final1/fx titanbot4.png", Particle::kSpawnedDepth);
        subTimer = kSparkInterval;
    }
    GameObject* hero = GameWide().currentPlayer;
    // The unrotated Beam rectangle is tested turned by 135 degrees. Damage is applied on every
    // update the hero stays inside it.
    if (!hero || !RectsOverlapRotated(Beam(), hero->box, kBeamAngle, 0.0f))
        return;
    hero->NotifyDamage(this, kLaserDamage);
    if (hero->IsDead())
        laserSound.Stop();
}

void TitanBot::DyingStep(float dt) {
    // The hand is killed on the first dying step and the pointer is then cleared, so later steps
    // never touch it.
    if (hand) {
        if (LiveHand())
            hand->Kill();
        hand = nullptr;
    }
    timer -= dt;
    if (timer <= 0.0f) {
        const int32_t b = Random::Int(0, tarn::TruncateToInt(box.h));
        const int32_t a = Random::Int(0, tarn::TruncateToInt(box.w));
        Effect(box.x - 4.0f + static_cast<float>(a), box.y - 4.0f + static_cast<float>(b), 6, 1.0f,
               "kestrun:fx explosao peq.png", kFrontDepth);
        SoundAt(this, "sound:boom.wav");
        timer = kExplosionInterval;
    }
    // The titan is made non-solid again on every dying step.
    solid = false;
    // While sinking it drifts left 1 pixel per unit of dt.
    box.x -= dt;
    baseY += kSinkSpeed * dt;
    // At speed 4 over 156 pixels this takes about 39 units of dt; health is set to 0 first and
    // then Die runs the script.
    if (std::fabs(static_cast<float>(sinkY) - baseY) <= 1.0f) {
        health = 0;
        Die(nullptr);
    }
}

void TitanBot::Damaged(GameObject* source, int32_t amount) {
    // Once health holds kSinkingHealth every hit is ignored, and so is any kDashBlow amount.
    if (health == kSinkingHealth || amount == kDashBlow)
        return;
    GenericPlayer* hero = GetCurrentPlayer();
    if (!hero || source != hero)
        return;
    // Only a slash over the 4 x 4 weak spot, 6 pixels left of the box, lowers health; any other
    // hero hit plays the refused sound.
    if (RectsOverlap(hero->GetSlash(), WeakSpot())) {
        health -= amount;
        SoundAt(this, kHitSound);
        flashTimer = kFlashTime;
    } else {
        SoundAt(this, kRefusedSound);
    }
    if (!IsDead())
        return;
    if (Sound* music = GetLevelContext().Music())
        music->FadeOut(0.04f, 0.0f);
    // The marker health stops further hits at the first check, and kDying runs until the sink
    // depth is reached.
    health = kSinkingHealth;
    solid = false;
    // The hero is frozen for the whole sink and released only by Die's camera and script handling.
    hero->SetFreezee(true);
    phase = kDying;
    laserSound.Stop();
}

void TitanBot::Die(GameObject*) {
    CallLuaGlobal(kOpenTree);
    Camera::GetInstance().speed = 12.0f;
    GenericPlayer* hero = GetCurrentPlayer();
    if (!hero)
        return;
    hero->offsetOnDash = true;
    GetLevelContext().SetCameraTarget(hero, true, true, {0.0f, 0.0f});
}

void TitanBot::Render() {
    // While flashTimer is above 0 the titan is not drawn, so a landed hit blanks it for
    // kFlashTime.
    if (!PreRender() || flashTimer > 0.0f)
        return;
    const GenericRect<int>& camera = Camera::GetInstance().rect;
    const float x = box.x;
    const float y = box.y;
    // The body and eye are drawn at fixed pixel offsets from the 38-wide box, because the sheet
    // cells (64 x 112 and 16) are wider than the box.
    sprite.Render(OnScreen(x, camera.x, -19), OnScreen(y, camera.y, -10), 0.0);
    eyeSprite.Render(OnScreen(x, camera.x, -8), OnScreen(y, camera.y, -2), 0.0);
    if (phase < kDying) {
        lowerFx.Render(OnScreen(x, camera.x, 8), OnScreen(y, camera.y, 100), 0.0);
        groundFx.Render(OnScreen(x, camera.x, -1), OnScreen(baseY, camera.y, 94), 0.0);
    }
    if (phase == kBeam || phase == kSweepLeft || phase == kSweepBack)
        laserSprite.Render(OnScreen(x, camera.x, -84), OnScreen(y, camera.y, 47), 0.0);
}
