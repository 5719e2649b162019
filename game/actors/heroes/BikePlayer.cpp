/*
 * Drives the motorbike form of the hero. Update runs the animation first, then one of three paths:
 * the dismount sequence, the plain opening drive, or the ride the player controls. Ride moves the
 * bike right at the speed read from game-wide float storage and applies jump and gravity. It clips
 * the move against the collision and creature pools, climbs one-pixel steps, and crashes on taller
 * obstacles or on a CollisionBlock under the ram box. StartLeap hands control to Dismount, whose
 * states run in order: leap, hand-over, hero gone, falling. The falling state ends in Explode. The
 * camera singleton and herocamera share the follow target and the camera lead.
 */
#include "game/actors/heroes/BikePlayer.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/log/Console.h"
#include "game/actors/heroes/HeroCamera.h"
#include "game/actors/heroes/HeroForms.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/world/GameWideState.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"
#include "objects/effects/Particle.h"

namespace {
constexpr float kFallCap = 15.0f;
constexpr float kLeapFallCap = 18.0f;
constexpr float kJumpSpeed = -16.0f;
constexpr float kCameraSpeed = 20.0f;
// NotifyDamage treats any amount at or below this as a life pickup rather than a hit.
constexpr int32_t kLifeGift = -99;
constexpr int32_t kMaxLives = 9;
// The hero who leaps off walks on by himself at this speed.
constexpr float kLeaperSpeed = 19.0f;
constexpr float kLeaperJump = -23.0f;
}  // namespace

BikePlayer::BikePlayer() {
    OBJ_REGISTER();
    health = 0;
}

BikePlayer::BikePlayer(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 24.0f};
    circle.x = x;
    circle.y = y;
    solid = true;
    freezee = false;
    lookDir = 0;
    health = kMaxHealth;
    ramBox = {x, y, 10.0f, 10.0f};
    // Ride reads its forward speed back from this slot on every update, so scripts can change it
    // after construction.
    GameWide().floatStorage[kSpeedStorage] = kRidingSpeed;
    Camera& camera = Camera::GetInstance();
    camera.speed = kCameraSpeed;
    camera.followOffset = {0, 0};
    sheet = blocks::LevelSprite(kSheet);
    sheet.SetGrid(32, 32);
    smoke = blocks::LevelSprite(kSmoke, 4, 1.0f);
}

void BikePlayer::NotifyInPool(BasepoolBase*) {
    // The camera starts following the bike only once it is in a pool; the constructor only sets
    // the camera's speed and offset.
    herocamera::Follow(this);
}

void BikePlayer::NotifyDamage(GameObject*, int32_t amount) {
    // Every ordinary hit is ignored; only amounts of -99 or lower count. On difficulty 0 the
    // pickup refills health; otherwise it adds a life while lives are below 9.
    if (amount > kLifeGift)
        return;
    GameWideState& game = GameWide();
    if (game.difficulty == 0)
        health = kMaxHealth;
    else if (game.lives < kMaxLives)
        game.lives += 1;
}

void BikePlayer::StartLeap() {
    // Only sets the leap state. From the next Update, Dismount runs instead of Ride, so player
    // input no longer reaches the bike.
    dismounting = true;
    dismountTimer = kLeapTime;
    dismountState = kLeaping;
    onGround = false;
    row = kJumping;
}

void BikePlayer::Update(float dt) {
    // A frozen bike neither animates nor moves.
    if (freezee)
        return;
    Animate(dt);
    if (dismounting)
        Dismount(dt);
    else if (autoDrive == 1)
        box.x += kRidingSpeed * dt;
    else
        Ride(dt);
    circle.x = box.x;
    circle.y = box.y;
}

void BikePlayer::Animate(float dt) {
    frameLeft -= dt;
    if (frameLeft > 0.0f)
        return;
    frame += 1;
    frameLeft = frameTime;
    // Once the frame counter reaches frameCount it wraps to 0, and a finished landing row falls
    // back to the riding row at the slower 0.9 frame time.
    if (frame < frameCount)
        return;
    frame = 0;
    if (row == kLanding) {
        row = kRiding;
        frameTime = 0.9f;
    }
}

void BikePlayer::SetCameraLead(float lead) {
    Camera::GetInstance().followOffset = {static_cast<int>(lead), 0};
}

void BikePlayer::Dismount(float dt) {
    switch (dismountState) {
    case kLeaping:
        // Held at -15 for the whole leap, so the hero-gone phase starts out rising and reaches
        // zero after 5 time units at +3 per unit.
        fallSpeed = -15.0f;
        box.x += 15.0f * dt;
        box.y -= 15.0f * dt;
        dismountTimer -= dt;
        if (dismountTimer <= 0.0f) {
            dismountTimer = 4.0f;
            dismountState = kHandOver;
        }
        break;
    case kHandOver:
        // Retried on every update until a pool takes the hero; while it fails, the message is
        // written and the state stays at kHandOver.
        if (!HandOver())
            ConsoleWriteText("fATAL ERROR.\n");
        break;
    case kHeroGone:
        fallSpeed = std::min(fallSpeed + 3.0f * dt, kLeapFallCap);
        cameraLead -= 4.0f * dt;
        // Falling starts only when the camera lead has run down to 0 and the bike has stopped
        // rising. From the full lead of 44 that takes 11 time units, by which time the fall speed
        // has reached the cap of 18 (-15 + 3 * 11).
        if (cameraLead <= 0.0f) {
            cameraLead = 0.0f;
            if (fallSpeed >= 0.0f)
                dismountState = kFalling;
        }
        SetCameraLead(cameraLead);
        box.y += fallSpeed * dt;
        box.x += 9.0f * dt;
        break;
    case kFalling: {
        fallSpeed = std::min(fallSpeed + 4.0f * dt, kLeapFallCap);
        box.y += fallSpeed * dt;
        box.x += 9.5f * dt;
        // The box was already moved above. Here vx and vy are only clipped, not applied, and a
        // clip of either part to zero means the bike hit something.
        float vx = 5.0f;
        float vy = fallSpeed;
        if (PoolManager* pools = blocks::Pools())
            Collision::MoveAndCollide(vx, vy, dt, this, *pools, GameWide().collisionPoolId, 0.5f);
        if (vx == 0.0f || vy == 0.0f)
            Explode();
        break;
    }
    default:
        break;
    }
}

bool BikePlayer::HandOver() {
    // The hero is placed 8 pixels right of and 4 above the bike's corner; null means no pool took
    // him.
    Player* hero = heroforms::Place(Player(box.x + 8.0f, box.y - 4.0f));
    if (!hero)
        return false;
    heroforms::TakeOver(this, hero, false);
    // After the leap the hero walks right on his own at 19 per unit and passes through things
    // because he is not solid.
    hero->forceWalking = true;
    hero->forceSpeed = kLeaperSpeed;
    // A leap that the hero's own short-hop rule does not cut.
    hero->MakeJump(kLeaperJump);
    hero->solid = false;
    herocamera::Follow(hero);
    SetCameraLead(cameraLead);
    // From here the bike is drawn with the empty row and is no longer solid.
    row = kEmpty;
    solid = false;
    dismountState = kHeroGone;
    return true;
}

void BikePlayer::Ride(float dt) {
    GameWideState& game = GameWide();
    PoolManager* pools = blocks::Pools();
    smoke.Update(dt);
    // lookDir is reset on every ride update, so the bike always faces right.
    lookDir = 0;

    // Forward, as far as the blocks let it.
    const float ridingSpeed = game.floatStorage[kSpeedStorage];
    // moveX is clipped against the blocks only; creatures do not hold the bike back sideways.
    float moveX = ridingSpeed;
    float noY = 0.0f;
    if (pools)
        Collision::MoveAndCollide(moveX, noY, dt, this, *pools, game.collisionPoolId, 0.5f);
    box.x += moveX * dt;

    // A is read as held rather than pressed, so holding it jumps again on each landing unless
    // jumpLocked is set.
    if (Controls::IsDown(kActionA) && !jumpLocked && onGround) {
        frameCount = 2;
        frameTime = 0.9f;
        frameLeft = frameTime;
        frame = 0;
        row = kJumping;
        onGround = false;
        fallSpeed = kJumpSpeed;
    }
    // Gravity adds 3 per time unit until the speed reaches 15. The step that crosses 15 can leave
    // it slightly above, and the next update clamps it.
    fallSpeed = fallSpeed >= kFallCap ? kFallCap : fallSpeed + 3.0f * dt;

    // Down (or up), first against the blocks, then the creatures.
    float still = 0.0f;
    float vy = fallSpeed;
    if (pools) {
        Collision::MoveAndCollide(still, vy, dt, this, *pools, game.collisionPoolId, 0.5f);
        Collision::MoveAndCollide(still, vy, dt, this, *pools, game.creaturePoolId, 0.5f);
    }
    // A landing is a downward move that the clip shortened while the bike was in the air; a
    // shortened upward move is a ceiling and cancels the jump.
    const bool landed = !onGround && fallSpeed > 0.0f && vy < fallSpeed;
    if (fallSpeed < 0.0f && vy > fallSpeed)
        fallSpeed = 0.0f;
    // Any vertical move left after the clip, such as riding off an edge, means the bike is no
    // longer on the ground.
    if (vy != 0.0f)
        onGround = false;

    // Something ahead held the bike back on the ground: a step of a pixel
    // is climbed, anything higher wrecks the bike once it can crash. The
    // clip never leaves the bike touching what stopped it, so the front is
    // looked at directly.
    if (pools && vy == 0.0f && ridingSpeed > 0.0f && moveX < ridingSpeed) {
        // Example: riding at 14 but clipped to 10 with dt 1 tests the box 4 pixels further on and
        // 1 higher. If that space is free, the bike rises a pixel, retries the remaining 4, and is
        // then clipped downward again.
        const GenericRect<float> ahead{box.x + (ridingSpeed - moveX) * dt, box.y - 1.0f, box.w, box.h};
        if (!Collision::TouchesSolidBlock(this, *pools, ahead)) {
            box.y -= 1.0f;
            float rest = ridingSpeed - moveX;
            float none = 0.0f;
            Collision::MoveAndCollide(rest, none, dt, this, *pools, game.collisionPoolId, 0.5f);
            box.x += rest * dt;
            float climbX = 0.0f;
            vy = fallSpeed;
            Collision::MoveAndCollide(climbX, vy, dt, this, *pools, game.collisionPoolId, 0.5f);
        } else if (hitCooldown <= 0.0f) {
            Crash();
            return;
        }
    }
    // Checked only once the grace time has run out. The ramBox used here is the one set at the end
    // of the previous ride update, or by the constructor.
    if (pools && hitCooldown <= 0.0f) {
        const ObjectList blocksList = pools->GetObjects(game.collisionPoolId);
        for (int32_t i = 0; i < blocksList.count; ++i) {
            GameObject* block = blocksList.objects[i];
            if (block && !block->IsDead() && block->Is(TypeId<CollisionBlock>()) && RectsOverlap(ramBox, block->box)) {
                Crash();
                return;
            }
        }
    }
    // The grace timer counts down only on updates that get this far.
    hitCooldown -= dt;

    if (landed) {
        onGround = true;
        frameCount = 2;
        frame = 0;
        if (row == kJumping) {
            row = kLanding;
            frameTime = 0.5f;
        } else {
            frameTime = 0.9f;
        }
        frameLeft = frameTime;
    }
    // The lead starts growing on the first touch of ground and then keeps growing in the air at 3
    // per unit, reaching 44 after about 15 units. The offset applied on each update lags one step
    // behind.
    if (!cameraSettled && (onGround || cameraLead != 0.0f)) {
        SetCameraLead(cameraLead);
        cameraLead += 3.0f * dt;
        if (cameraLead >= kCameraLead) {
            cameraLead = kCameraLead;
            SetCameraLead(cameraLead);
            cameraSettled = true;
        }
    }
    box.y += vy * dt;
    speed = {moveX, vy};
    step = {moveX * dt, vy * dt};
    // The ram box sits just past the bike's 16-pixel front. On the ground it is 5 pixels beyond it
    // and 11 down; in the air it is 2 beyond and 4 down.
    if (onGround)
        ramBox = {box.x + 21.0f, box.y - 1.0f + 12.0f, 10.0f, 10.0f};
    else
        ramBox = {box.x + 18.0f, box.y - 8.0f + 12.0f, 10.0f, 10.0f};
}

void BikePlayer::Crash() {
    // The health test makes any later crash call do nothing.
    if (health <= 0)
        return;
    health = 0;
    Particle* remains = SpawnAnimatedParticle(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y - 16.0f), 8.0f,
                                              -4.0f, 1, 100.0f, 0, kDeathImage);
    if (remains) {
        // The rider's picture starts 16 pixels above the bike and is pulled slowly downward.
        remains->acceleration = {0.0f, 0.02f};
        remains->mode = kParticleLine;
    }
    Explosions();
}

void BikePlayer::Explode() {
    health = 0;
    Explosions();
    PlaySoundAtObject(this, kBoomSound, 100.0f, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f});
}

void BikePlayer::Explosions() {
    heroforms::SmallExplosion(box.x, box.y);
    heroforms::SmallExplosion(box.x + 8.0f, box.y + 16.0f);
    heroforms::SmallExplosion(box.x + 8.0f, box.y + 4.0f);
}

void BikePlayer::Render() {
    if (noRender)
        return;
    const SDL_RendererFlip flip = lookDir != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const int x = blocks::ScreenX(box.x);
    const int y = blocks::ScreenY(box.y);
    sheet.SetClip(frame * 32, row * 32, 32, 32);
    sheet.SetFlip(flip);
    // The 32-pixel frame is drawn 6 pixels above the box. The exhaust smoke shows only while on
    // the ground, 13 pixels behind the bike.
    sheet.Render(x, y - 6, 0.0);
    if (onGround) {
        smoke.SetFlip(flip);
        smoke.Render(x - 13, y + 10, 0.0);
    }
}
