#include "game/actors/monsters/StillBomber.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/Sighting.h"
#include "game/actors/projectiles/Bomb.h"
#include "game/world/ActorMakers.h"
#include "objects/effects/HalfDead.h"
#include "objects/effects/Particle.h"

namespace {

constexpr float kRange = 146.0f;
constexpr float kNearRange = 80.0f;
constexpr float kRowDelay = 0.8f;
constexpr float kHoldTime = 8.0f;
constexpr float kHurtTime = 5.0f;
constexpr float kThrowX = 6.0f;
constexpr float kThrowY = -11.5f;
constexpr float kLobX = 7.0f;
constexpr float kLobY = -13.0f;
constexpr int32_t kHoldColumn = 4;

}  // namespace

StillBomber::StillBomber() {
    OBJ_REGISTER();
}

void StillBomber::LoadSprites() {
    // Shifts the box 8 to the right of wherever it stands and narrows it to 9 wide. The halves
    // flag set here selects the two-half death in Die.
    box.x += 8.0f;
    halves = true;
    sprite = blocks::LevelSprite(kSheet);
    masterchangedirDelay = 2.0f;
    health = 3;
    todo = kWaiting;
    fx = blocks::LevelSprite(kEffect);
    CanJump = false;
    box.w = 9.0f;
    box.h = 20.0f;
    solid = false;
    chanceDirOnAttack = false;
    sprSizeX = 32;
    sprSizeY = 32;
    RenderOffsetY = 11;
    RenderOffsetX = 9;
    MonsterCollision = false;
    dropBomb = false;
}

void StillBomber::Throw(float vx, float vy) {
    // The bomb starts at the box's top-left corner, truncated to whole pixels, and is given this
    // bomber.
    MakeInCurrentState(Bomb(tarn::TruncateToInt(box.x), tarn::TruncateToInt(box.y), {vx, vy}, this));
}

void StillBomber::FaceHero(const GameObject& hero) {
    // The render offset depends on facing: 14 when looking left (dir 1) and 9 when looking right.
    if (box.x > hero.box.x) {
        dir = 1;
        RenderOffsetX = 14;
    } else {
        dir = 0;
        RenderOffsetX = 9;
    }
}

void StillBomber::MyBehavior(float dt, float* sxp, float*) {
    // Set by Damaged when a hit lands during the wind-up. The bomb pops gently upward with no
    // sideways speed on the next update.
    if (dropBomb) {
        dropBomb = false;
        Throw(0.0f, -1.5f);
    }
    GameObject* hero = sighting::Hero();
    if (todo == kWaiting || todo == kAttackRow) {
        *sxp = 0.0f;
        if (hero && sighting::CentreDistance(*this, *hero) <= (nearRange ? kNearRange : kRange) &&
            AttackDelay <= 0.0f) {
            sprY = kWindUpRow;
            AttackDelay = 20.0f;
            sprX = 0;
            MaxFrames = 5;
            // checkDelay counts down only in kHolding and kHurt, so this 8 starts running after
            // the wind-up row ends.
            checkDelay = kHoldTime;
            SprDelay = SprMaxDelay = kRowDelay;
            FaceHero(*hero);
        }
    }
    if (todo == kHolding) {
        sprX = kHoldColumn;
        // Throws forward with 6 across and 11.5 upward, then unfreezes so the throw row can play
        // to its end.
        if (checkDelay <= 0.0f) {
            todo = kThrowing;
            Throw(dir == 0 ? kThrowX : -kThrowX, kThrowY);
            sprX = 0;
            sprY = kThrowRow;
            MaxFrames = 4;
            SprDelay = SprMaxDelay = kRowDelay;
            freezeAnimation = false;
        }
        checkDelay -= dt;
    }
    if (todo == kHurt) {
        if (checkDelay <= 0.0f) {
            todo = kWaiting;
            sprY = 0;
            // AttackDelay 0 lets it wind up again as soon as the hero is in range.
            AttackDelay = 0.0f;
            MaxFrames = 1;
        }
        checkDelay -= dt;
    }
}

void StillBomber::AnimationEnd() {
    if (sprY == kWindUpRow) {
        todo = kHolding;
        freezeAnimation = true;
    } else if (sprY == kThrowRow) {
        sprY = 0;
        sprX = 0;
        todo = kWaiting;
        MaxFrames = 0;
        // AttackDelay 10 separates this throw from the next wind-up.
        AttackDelay = 10.0f;
    }
}

void StillBomber::Attack() {
    todo = kAttackRow;
    Attacking = true;
    Attacked = false;
    sprY = kThrowRow;
    sprX = 0;
    // AttackDelay 100 stops MyBehavior's range check, which also runs in kAttackRow, from starting
    // a wind-up on top of this row.
    AttackDelay = 100.0f;
    MaxFrames = 4;
    SprDelay = SprMaxDelay = 2.5f;
}

void StillBomber::LateUpdate(float) {
    // Attack clears Attacked, so one lob (7 across, 13 up) leaves on a frame that shows column 0;
    // after that, this returns at once until the next Attack.
    if (sprX != 0 || Attacked)
        return;
    Throw(dir == 0 ? kLobX : -kLobX, kLobY);
    Attacked = true;
    Attacking = false;
}

void StillBomber::Damaged(GameObject*, int32_t amount) {
    Attacking = false;
    todo = kHurt;
    checkDelay = kHurtTime;
    // A blast kills outright, with no knock-back and no dropped bomb.
    if (amount == kBlast) {
        health = 0;
        return;
    }
    // The push sign is -1 for dir 0 and +1 for dir 1. The dash blow knocks harder and plays a
    // sound, but takes no health.
    const float away = dir == 0 ? -1.0f : 1.0f;
    if (amount == kDashBlow) {
        jumpspeed = -8.0f;
        damageY = away * 6.5f;
        blocks::PlayEffect(kHitSound);
    } else {
        jumpspeed = -4.0f;
        damageY = away * 1.5f;
    }
    // A hit during the wind-up loses the bomb, and MyBehavior drops it on the next update.
    if (sprY == kWindUpRow)
        dropBomb = true;
    sprY = kHurtRow;
    sprX = 0;
    MaxFrames = 0;
    freezeAnimation = false;
    if (amount != kDashBlow)
        health -= amount;
}

void StillBomber::Die(GameObject*) {
    if (halves) {
        if (PoolManager* pools = blocks::Pools()) {
            const float x = box.x - 2.0f;
            const float y = box.y - 4.0f;
            pools->Create<HalfDead>(HalfDead(x, y, {1.5f, -3.0f}, kDeathRow, 1, true, false, 0));
            pools->Create<HalfDead>(HalfDead(x, y, {-1.5f, -3.0f}, kDeathRow, 0, true, false, 0));
        }
        return;
    }
    // Places four explosion particles around the box. For a box at (100, 50) sized 9 by 20, the
    // points are (88.5, 44), (97.5, 44), (88.5, 64) and (79.5, 64), truncated when spawned.
    const float cx = box.x + box.w / 2.0f;
    const float cy = box.y + box.h / 2.0f;
    const float low = box.y + 1.5f * box.h - 16.0f;
    const float at[4][2] = {{cx - 16.0f, cy - 16.0f},
                            {box.x + 1.5f * box.w - 16.0f, cy - 16.0f},
                            {cx - 16.0f, low},
                            {box.x - 0.5f * box.w - 16.0f, low}};
    for (const auto& p : at)
        SpawnAnimatedParticle(tarn::TruncateToInt(p[0]), tarn::TruncateToInt(p[1]), 0.0f, 0.0f, 7, 1.0f, 0,
                              kExplosion);
}
