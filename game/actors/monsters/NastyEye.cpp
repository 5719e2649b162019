/*
 * An eye that stays still, ignoring ground and gravity, and opens when the hero comes within
 * kReach and its cooldown has run out. Once open it holds its last opening frame for 5 time units,
 * then plays the shooting row, which throws one shuriken at the hero on frame 4, closes, and waits
 * 15 before it can open again. Contact hurts and hits count only while IsOpen reports the eye
 * open, and hits on a closed eye just play the shield sound.
 */
#include "game/actors/monsters/NastyEye.h"

#include <cmath>

#include "game/actors/blocks/BlockSupport.h"
#include "game/actors/monsters/EnemyKit.h"
#include "game/actors/projectiles/Shuriken.h"

NastyEye::NastyEye() {
    OBJ_REGISTER();
}

// Loads its own sprites and moves the 12 x 12 box 2 right and 2 down.
NastyEye::NastyEye(float x, float y) : Monster(x, y, 16, 0) {
    OBJ_REGISTER();
    LoadSprites();
    box.x += 2.0f;
    box.y += 2.0f;
    spiky = false;
}

void NastyEye::LoadSprites() {
    sprY = 0;
    masterchangedirDelay = 2.0f;
    health = 1;
    todo = kClosed;
    CanJump = false;
    box.w = 12.0f;
    box.h = 12.0f;
    RenderOffsetY = 2;
    RenderOffsetX = 2;
    flipOnDir = false;
    ignoreGround = true;
    sprSizeX = 16;
    sprSizeY = 16;
    MaxFrames = 1;
    // The closed single frame gets a delay of 9999 between steps.
    SprMaxDelay = SprDelay = 9999.0f;
    solid = false;
    showCB = false;
    perspective = kDepth;
    dir = 0;
    sprite = blocks::LevelSprite(kSheet);
    ignoreGravity = true;
    checkDelay = 20.0f;
    BlinkOnDamage = false;
}

bool NastyEye::IsOpen() const {
    // Open means the opening row from frame 2, the whole shooting row, or the closing row before
    // frame 2.
    return (sprY == kOpeningRow && sprX >= 2) || sprY == kShootingRow || (sprY == kClosingRow && sprX < 2);
}

void NastyEye::MyBehavior(float dt, float* sx, float* sy) {
    spiky = IsOpen();
    *sx = 0.0f;
    *sy = 0.0f;
    checkDelay -= dt;
    if (todo == kClosed) {
        GameObject* hero = GameWide().currentPlayer;
        if (hero && enemykit::CentreDistance(box, hero->box) <= kReach && checkDelay <= 0.0f) {
            todo = kOpen;
            checkDelay = 5.0f;
            MaxFrames = 4;
            sprY = kOpeningRow;
            sprX = 0;
            SprMaxDelay = SprDelay = 1.0f;
        }
    } else if (todo == kOpen && checkDelay <= 0.0f) {
        freezeAnimation = false;
        MaxFrames = 8;
        sprY = kShootingRow;
        // A checkDelay of 900 keeps this branch from running again before AnimationEnd closes the
        // eye and sets the 15-unit cooldown.
        checkDelay = 900.0f;
        sprX = 0;
        SprMaxDelay = SprDelay = 1.0f;
    }
}

void NastyEye::AnimationEnd() {
    if (sprY == kOpeningRow) {
        // Held wide open until it shoots.
        freezeAnimation = true;
        sprX = 3;
    } else if (sprY == kShootingRow) {
        sprY = kClosingRow;
        MaxFrames = 4;
        sprX = 0;
    } else if (sprY == kClosingRow) {
        todo = kClosed;
        checkDelay = 15.0f;
        SprMaxDelay = SprDelay = 1.0f;
        MaxFrames = 1;
        sprY = 0;
        sprX = 0;
    }
}

void NastyEye::FrameAdvanced() {
    GameObject* hero = GameWide().currentPlayer;
    // Fires once per shooting row, on reaching frame 4.
    if (sprY != kShootingRow || sprX != 4 || !hero)
        return;
    const float ox = box.x + 4.0f;
    const float oy = box.y - 3.0f;
    const GenericPoint<float> aim = enemykit::Centre(hero->box);
    // Aims from 4 right of and 3 above the box corner toward 8 above the hero's centre.
    const float a = std::atan2(aim.y - 8.0f - oy, aim.x - ox);
    if (PoolManager* pools = blocks::Pools())
        pools->Create<Shuriken>(
            Shuriken(ox, oy, {kShotSpeed * std::cos(a), kShotSpeed * std::sin(a)}, this, -1, true));
}

void NastyEye::Damaged(GameObject*, int32_t amount) {
    if (!IsOpen()) {
        enemykit::PlayFlat(kShieldSound);
        return;
    }
    Attacking = false;
    enemykit::PlayFlat(kHitSound);
    // A dash blow plays the hit sound but costs no health.
    if (amount == kDashBlow)
        return;
    enemykit::SmallExplosion(box.x - 2.0f, box.y);
    health -= amount;
}
