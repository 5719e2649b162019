#include "game/actors/monsters/blobs/Blobbest.h"

#include <cmath>
#include <cstdlib>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/blocks/CollisionBlock.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/monsters/blobs/BlobbestBlob.h"
#include "game/actors/projectiles/BlobbestHead.h"
#include "game/world/ActorMakers.h"
#include "game/world/LevelContext.h"

namespace {

constexpr float kArenaCameraSpeed = 7.0f;
constexpr float kRoarTime = 5.0f;
constexpr float kWaitTime = 10.0f;
constexpr float kRestTime = 10.0f;
constexpr float kSprayDelay = 1.3f;
constexpr int32_t kDiveColumn = 5;
constexpr float kHeadSpeedX = 12.0f;
constexpr float kHeadSpeedY = -13.0f;

// With no current player, nothing happens.
void FreezeHero(bool on) {
    if (GenericPlayer* hero = GetCurrentPlayer())
        hero->SetFreezee(on);
}

}  // namespace

Blobbest::Blobbest() {
    OBJ_REGISTER();
}

Blobbest::Blobbest(float x, float y) : Monster(x, y, 13, 0) {
    OBJ_REGISTER();
    SetUp();
    health = 1;
    chanceDirOnAttack = true;
}

void Blobbest::SetUp() {
    sprite = blocks::LevelSprite(kSheet);
    firstCycle = true;
    masterchangedirDelay = 1.0f;
    BlinkOnDamage = false;
    box.w = 18.0f;
    box.h = 18.0f;
    RenderOffsetY = 29;
    RenderOffsetX = 7;
    solid = false;
    MonsterCollision = false;
    forceMonsterCollision = true;
    spiky = true;
    dir = 1;
    walkingFrame = 2;
    SprDelay = SprMaxDelay = 1.0f;
    gathering = false;
    idleFrame = 6;
    CanJump = false;
    sprSizeX = 32;
    sprSizeY = 48;
    hidden = false;
    absorbed = 0;
    sprayCount = 0;
    showCB = true;
    Attacking = false;
    stateTimer = 0.0f;
    todo = kGather;
    sprY = 0;
    sprX = 0;
    MaxFrames = 1;
}

void Blobbest::LoadSprites() {
    SetUp();
}

void Blobbest::NotifyInPool(BasepoolBase*) {
    // Three small blobs are made beside the pooled boss, 6 px above it: one 26 px to the right and
    // two at 18 and 36 px to the left.
    for (const float dx : {26.0f, -18.0f, -36.0f})
        MakeInCurrentState(BlobbestBlob(box.x + dx, box.y - 6.0f, this));
}

// dir becomes 1 when the hero is at or left of the blob.
void Blobbest::FaceHero() {
    if (GameObject* hero = sighting::Hero())
        dir = hero->box.x <= box.x ? 1 : 0;
}

void Blobbest::CloseArena() {
    arenaClosed = true;
    FreezeHero(true);
    Camera& camera = Camera::GetInstance();
    // The camera follows a copy of the box moved 32 px left. The old camera speed is saved so
    // EndRoar can put it back.
    camera.followRectangle = {box.x - 32.0f, box.y, box.w, box.h};
    camera.FollowRect(&camera.followRectangle, true);
    savedCameraSpeed = camera.speed;
    camera.speed = kArenaCameraSpeed;
    // Each wall is a solid 16-by-16 block at a listed corner. Those made are kept so Die can kill
    // them.
    for (const auto& corner : kArenaWalls) {
        CollisionBlock wall(corner[0], corner[1]);
        wall.box = {corner[0], corner[1], 16.0f, 16.0f};
        wall.solid = true;
        if (auto* made = MakeInCurrentState(wall))
            arenaBlocks.push_back(made);
    }
    todo = kGather;
    sprY = 0;
    sprX = 0;
    MaxFrames = 1;
    gathering = true;
}

void Blobbest::EndRoar() {
    todo = kWait;
    stateTimer = kWaitTime;
    FreezeHero(false);
    GetLevelContext().SetCameraTarget(sighting::Hero(), false, false, {0.0f, 0.0f});
    Camera::GetInstance().speed = savedCameraSpeed;
}

void Blobbest::Dive() {
    // A blob that is already under ground throws no second head. It still resets its gathering
    // state.
    if (!hidden) {
        FaceHero();
        BlobbestHead head({box.x + box.w / 2.0f - 16.0f, box.y - 16.0f},
                          {dir != 0 ? -kHeadSpeedX : kHeadSpeedX, kHeadSpeedY}, this, false, false);
        // Placed with the size it takes on its first update: a head that
        // grows into a wall there is stuck in it for good.
        head.FitToFrame();
        BlobbestHead::PlaceOffSolid(head, std::trunc(box.x));
        MakeInCurrentState(head);
    }
    hidden = true;
    absorbed = 0;
    gathering = false;
    todo = kGather;
    // Sinking the box by 64 puts it under ground, where PreRender hides it and MyBehavior keeps
    // its vertical speed at zero.
    box.y += kUnderground;
}

void Blobbest::SprayStep() {
    // absorbed holds the column seen on the last update, so a shot fires once per pass of the
    // 3-frame row, on the step from column 1 to 2.
    if (absorbed == 1 && sprX == 2) {
        sprayCount += 1;
        gathering = false;
        // Shots 3, 8 and 11 are large, with vx from 8 to 18. The rest are small, with vx from 2 to
        // 4. Odd-numbered shots go left.
        const bool large = sprayCount == 3 || sprayCount == 8 || sprayCount == 11;
        const int32_t rx = std::rand();
        float vx = large ? 8.0f + static_cast<float>(rx % 11) : 2.0f + static_cast<float>(rx % 3);
        if (sprayCount % 2 != 0)
            vx = -vx;
        // vy runs from −20 to −8. For example, rand % 13 of 0 gives 5 − 0 − 13 = −8.
        const float vy = static_cast<float>(5 - std::rand() % 13) - 13.0f;
        MakeInCurrentState(BlobbestHead({box.x + box.w / 2.0f - 5.0f, box.y - 8.0f}, {vx, vy}, this, true, !large));
        // The 11th shot ends the spray and starts a rest of kRestTime on row 5.
        if (sprayCount >= kSprayShots) {
            SprDelay = SprMaxDelay = kSprayDelay;
            todo = kRest;
            sprY = 5;
            stateTimer = kRestTime;
            sprX = 0;
            MaxFrames = 4;
        }
    }
    absorbed = sprX;
}

void Blobbest::MyBehavior(float dt, float* sxp, float* syp) {
    GameObject* hero = sighting::Hero();
    // Closing the arena takes the whole update. The state checks wait until the next one.
    if (!arenaClosed && hero && hero->box.x >= kArenaTrigger) {
        CloseArena();
        *sxp = 0.0f;
        if (hidden)
            *syp = 0.0f;
        return;
    }
    if (todo == kWait) {
        stateTimer -= dt;
        if (stateTimer <= 0.0f) {
            todo = kDive;
            sprY = 2;
            sprX = 0;
            MaxFrames = 7;
        }
    }
    // The checks below are separate ifs, not else-ifs, so a state entered earlier in an update can
    // act later in the same update. For example, a rest that ends falls straight into the gather
    // check.
    if (todo == kRoar) {
        stateTimer -= dt;
        if (stateTimer <= 0.0f)
            EndRoar();
    }
    if (todo == kDive && sprX == kDiveColumn)
        Dive();
    if (todo == kSpray)
        SprayStep();
    if (todo == kRest) {
        sprY = 0;
        sprX = absorbed;
        stateTimer -= dt;
        if (stateTimer <= 0.0f) {
            todo = kGather;
            gathering = true;
        }
    }
    if (todo == kGather && gathering) {
        sprY = 0;
        sprX = absorbed;
        // Three absorbed blobs fill it. The full row's end in AnimationEnd then picks what comes
        // next.
        if (absorbed >= 3) {
            sprY = 1;
            sprX = 0;
            MaxFrames = 8;
            todo = kFull;
        }
    }
    *sxp = 0.0f;
    if (hidden)
        *syp = 0.0f;
}

void Blobbest::AnimationEnd() {
    if (todo == kWindUp) {
        SprDelay = SprMaxDelay = kSprayDelay;
        sprY = 4;
        sprX = 0;
        MaxFrames = 3;
        todo = kSpray;
        return;
    }
    // Only the end of the full row (row 1), outside the roar, chooses a new attack.
    if (sprY != 1 || todo == kRoar)
        return;
    // The first full row after the arena closes always leads to the roar instead of an attack.
    if (firstCycle) {
        firstCycle = false;
        stateTimer = kRoarTime;
        todo = kRoar;
        sprY = 3;
        MaxFrames = 1;
        sprX = 0;
        return;
    }
    // A dive or a wind-up, each chosen about half the time.
    todo = std::rand() % 100 >= 50 ? kDive : kWindUp;
    FaceHero();
    sprX = 0;
    if (todo == kWindUp) {
        sprY = 3;
        MaxFrames = 6;
        sprayCount = 0;
    } else {
        sprY = 2;
        MaxFrames = 7;
    }
}

// A struck head kills it outright, and so does any blow at row 3 column 7 or later. Other blows
// subtract only while it shows row 0 column 0.
void Blobbest::Damaged(GameObject*, int32_t amount) {
    if (amount == kHeadStruck) {
        health = 0;
    } else if (sprY == 3 && sprX >= 7) {
        health = 0;
    } else if (sprY == 0 && sprX == 0) {
        health -= amount;
    }
}

// The arena walls go with the boss.
void Blobbest::Die(GameObject*) {
    for (CollisionBlock* wall : arenaBlocks)
        wall->Kill();
    arenaBlocks.clear();
}
