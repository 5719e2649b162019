/*
 * Drives a small blob that emerges, creeps along the ground and spits its head at a hero ahead.
 * MyBehavior walks it and starts the spit. LateUpdate makes one BlobbyHead when the spit row
 * reaches kSpitColumn. AnimationEnd turns emerging into creeping and ends the blob once the spit
 * row has run. A hit before the spit column knocks it into a puddle that then re-emerges, and a
 * blob made from a head (kFromHead) starts as that puddle.
 */
#include "game/actors/monsters/blobs/Blobby.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/projectiles/BlobbyHead.h"
#include "game/world/ActorMakers.h"

namespace {

constexpr float kCreepSpeed = 2.0f;
// How near the hero must be (either side) for the blob to turn to him, and
// how far ahead it spits.
constexpr float kTurnReach = 60.0f;
constexpr float kSpitReach = 96.0f;
constexpr float kEmergeDelay = 0.8f;
constexpr float kSpitDelay = 0.6f;
constexpr float kCreepDelay = 2.0f;
constexpr int32_t kEmergeFrames = 7;
constexpr int32_t kSpitFrames = 8;
constexpr int32_t kCreepFrames = 4;
constexpr int32_t kPuddleFrames = 4;
constexpr float kHeadSpeed = 12.0f;

}  // namespace

Blobby::Blobby() {
    OBJ_REGISTER();
}

Blobby::Blobby(float x, float y, int32_t classNumber, GameObject* maker) : Monster(x, y, classNumber, 0), maker(maker) {
    OBJ_REGISTER();
    SetUp();
    sprite = blocks::LevelSprite(kSheet);
    health = 1;
    chanceDirOnAttack = true;
    // A blob made from a head skips emerging and starts in the puddle row, which re-emerges when
    // it ends.
    if (classNumber == kFromHead) {
        emerging = false;
        sprY = kPuddleRow;
        MaxFrames = kPuddleFrames;
    }
}

void Blobby::SetUp() {
    todo = kCreeping;
    masterchangedirDelay = 1.0f;
    BlinkOnDamage = false;
    box.w = 8.0f;
    box.h = 20.0f;
    RenderOffsetY = 11;
    RenderOffsetX = 5;
    solid = false;
    MonsterCollision = false;
    forceMonsterCollision = true;
    spiky = true;
    sprY = kEmergeRow;
    sprX = 0;
    dir = 1;
    walkingFrame = 2;
    MaxFrames = kEmergeFrames;
    SprDelay = SprMaxDelay = kEmergeDelay;
    emerging = true;
    idleFrame = 6;
    CanJump = false;
}

void Blobby::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    SetUp();
}

void Blobby::FaceHero() {
    if (GameObject* hero = sighting::Hero())
        dir = hero->box.x <= box.x ? 1 : 0;
}

void Blobby::MyBehavior(float, float* sxp, float*) {
    // Emerging and puddle blobs stand still.
    if (emerging || sprY == kPuddleRow) {
        *sxp = 0.0f;
        return;
    }
    if (todo != kCreeping)
        return;
    *sxp = dir != 0 ? -kCreepSpeed : kCreepSpeed;
    if (!OnGround)
        return;
    const float x = box.x;
    const float y = box.y;
    // The hero in a box 120 wide, centred on the blob's left edge and reaching 8 px above its top,
    // turns the blob towards him.
    if (sighting::HeroMeets({x - kTurnReach, y - 8.0f, 2.0f * kTurnReach, 34.0f}))
        FaceHero();
    // The spit zone is 96 px on the facing side: x − 96 to x when facing left (dir 1), x to x + 96
    // when facing right.
    if (sighting::HeroMeets({dir == 1 ? x - kSpitReach : x, y - 8.0f, kSpitReach, 34.0f})) {
        todo = kSpitting;
        sprY = kSpitRow;
        sprX = 0;
        MaxFrames = kSpitFrames;
        SprDelay = SprMaxDelay = kSpitDelay;
        Attacking = true;
        spat = false;
    }
}

void Blobby::LateUpdate(float) {
    // spat keeps a spit to one head, because sprX stays at kSpitColumn over several updates.
    if (sprY != kSpitRow || sprX != kSpitColumn || spat)
        return;
    float d = 0.0f;
    if (GameObject* hero = sighting::Hero())
        d = sighting::CentreDistance(*this, *hero);
    const float centreX = box.x + box.w / 2.0f;
    const GenericPoint<float> at{centreX - (dir != 0 ? 3.0f : 2.0f), box.y - 3.0f};
    // A farther hero gets a higher throw. d = 0 gives vy −1, d = 48 gives −4.5 and d = 96 gives
    // −8. With no hero, d stays 0.
    const GenericPoint<float> velocity{dir != 0 ? -kHeadSpeed : kHeadSpeed, -1.0f - d / 96.0f * 7.0f};
    // The head is handed the blob's maker, not the blob itself.
    MakeInCurrentState(BlobbyHead(at, velocity, maker));
    spat = true;
}

void Blobby::AnimationEnd() {
    if (emerging) {
        emerging = false;
        sprY = kCreepRow;
        sprX = 0;
        MaxFrames = kCreepFrames;
        SprDelay = SprMaxDelay = kCreepDelay;
        todo = kCreeping;
        Attacking = false;
        FaceHero();
    } else if (sprY == kPuddleRow) {
        sprY = kEmergeRow;
        sprX = 0;
        MaxFrames = kEmergeFrames;
        emerging = true;
    }
    // The spit row has run out: the blob has become its head.
    if (Attacking)
        health = 0;
}

// Each call flips the facing and restarts the turn countdown.
void Blobby::ChangeDir(GenericRect<float>) {
    dir = dir != 0 ? 0 : 1;
    changedirDelay = masterchangedirDelay;
}

void Blobby::Damaged(GameObject*, int32_t) {
    // From the spit column on, the head is out, so a hit just ends the blob.
    if (sprY == kSpitRow && sprX > kSpitColumn - 1) {
        health = 0;
        return;
    }
    emerging = false;
    sprX = 0;
    sprY = kPuddleRow;
    MaxFrames = kPuddleFrames;
    SprDelay = SprMaxDelay = kEmergeDelay;
    Attacking = false;
    // Whatever the blow, health goes back to 1, so an early hit leaves it its one point as a
    // puddle.
    health = 1;
}
