/*
 * A lava fish that rests at a floor 32 above its placement point and counts down its reload only
 * while submerged. When the timer is spent and it is at the floor, it leaps upward at 13 plus its
 * boost. MyBehavior runs the timers and the floor clamp and passes the vertical speed to Pose,
 * which picks rising, top or falling rows from it. AnimationEnd turns the top pose into the
 * falling row. Reaching the top sets landed, and the next arrival at the floor turns that into
 * submerged, restarting the countdown.
 */
#include "game/actors/monsters/Arapaima.h"

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"

Arapaima::Arapaima() {
    OBJ_REGISTER();
}

Arapaima::Arapaima(float x, float y, int32_t reload, int32_t boost) : Monster(x, y, 12, 0), home{x, y} {
    OBJ_REGISTER();
    LoadSprites();
    box.w = 16.0f;
    box.h = 12.0f;
    sprSizeX = 16;
    sprSizeY = 32;
    health = 1;
    damageY = 0.0f;
    MaxFrames = 1;
    SprMaxDelay = SprDelay = 1.4f;
    sprY = 0;
    sprX = 0;
    spiky = true;
    flipOnDir = false;
    ignoreGround = true;
    dir = 1;
    MonsterCollision = false;
    RenderOffsetY = 12;
    immune = false;
    jumpspeed = 0.0f;
    fallSpeed = 2.0f;
    // The first leap also waits out startDelay, which starts at 15.
    jumpTimer = jumpReload = static_cast<float>(reload);
    jumpBoost = boost;
}

void Arapaima::LoadSprites() {
    sprite = blocks::LevelSprite(kSheet);
    todo = kRising;
    solid = false;
}

void Arapaima::MyBehavior(float dt, float* sx, float* sy) {
    *sx = 0.0f;
    if (submerged)
        jumpTimer -= dt;
    // Frame 2 of row 1, the top pose, is the bite; the flag plays its sound once per pass.
    if (sprY == 1 && sprX == 2) {
        if (!biteSounded)
            enemykit::PlayAt(this, kBiteSound);
        biteSounded = true;
    } else {
        biteSounded = false;
    }
    // The first leap waits for the start delay, however short the fish's
    // reload: it is held at its floor meanwhile.
    if (startDelay > 0.0f) {
        startDelay -= dt;
        // y grows downwards, so a y past the floor is pulled back up to it.
        if (box.y > Floor())
            box.y = Floor();
        return;
    }
    if (jumpTimer <= 0.0f && box.y >= Floor()) {
        // With boost 3 the speed is -16. The timer restarts at reload + 5, e.g. 25 for reload 20,
        // and counts only once the fish is submerged again.
        jumpspeed = *sy = -kLeapSpeed - static_cast<float>(jumpBoost);
        jumpTimer = jumpReload + 5.0f;
        submerged = false;
    }
    if (box.y >= Floor()) {
        box.y = Floor();
        if (landed) {
            submerged = true;
            landed = false;
        }
    }
    Pose(*sy);
}

void Arapaima::Pose(float sy) {
    int32_t pose = kFalling;
    // sy below -5 is rising, -5 to 5 is the top, and above 5 is falling; sy -3 gives the top.
    if (sy < -5.0f) {
        pose = kRising;
    } else if (sy <= 5.0f) {
        pose = kTop;
        landed = true;
    }
    // An unchanged pose leaves the running animation alone.
    if (pose == todo)
        return;
    todo = pose;
    if (pose == kRising) {
        sprY = 0;
        MaxFrames = 1;
        sprX = 0;
    } else if (pose == kTop) {
        sprY = 1;
        MaxFrames = 5;
        sprX = 0;
    } else if (sprY != 1) {
        sprY = 2;
        MaxFrames = 1;
        sprX = 0;
    }
}

void Arapaima::AnimationEnd() {
    if (todo != kTop && todo != kFalling)
        return;
    sprX = 0;
    sprY = 2;
    MaxFrames = 1;
    SprMaxDelay = SprDelay = 1.4f;
    todo = kFalling;
}

void Arapaima::Damaged(GameObject*, int32_t amount) {
    // Blows of kDashBlow strength are ignored; any other amount comes off the single health point.
    if (amount != kDashBlow)
        health -= amount;
}

void Arapaima::Die(GameObject*) {
    // The explosion is placed 4 into the fish's box.
    enemykit::SmallExplosion(box.x + 4.0f, box.y + 4.0f);
}
