/*
 * Runs the boss bomb as a phase machine in Update: it falls at a steady speed until MoveAndCollide
 * stops it, plays four dig columns, burns its fuse, then plays twelve blast columns and dies. The
 * phases are tested one after another in a single update, so a phase just entered can already act
 * in that update. Render draws only the dig and blast phases, so the bomb is unseen both while
 * falling and while its fuse burns.
 */
#include "game/actors/projectiles/BlastBomb.h"

#include "game/actors/blocks/BlockSupport.h"
#include "objects/ObjectSound.h"
#include "objects/collision/RectGeometry.h"

namespace {
constexpr float kFallSpeed = 12.0f;
constexpr float kFallStep = 0.5f;
constexpr int32_t kDigFrames = 4;
constexpr int32_t kBlastFrames = 12;
// The blast hurts only while it stands high: these columns.
constexpr int32_t kFirstHurtFrame = 2;
constexpr int32_t kLastHurtFrame = 7;
}  // namespace

BlastBomb::BlastBomb() {
    OBJ_REGISTER();
}

BlastBomb::BlastBomb(int32_t x, int32_t y, GameObject* launcher, float fuse) : launcher(launcher), fuse(fuse) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    box = {fx, fy, 8.0f, 16.0f};
    origin = {fx, fy};
    maxDistance = 800.0f;
    dead = false;
    solid = false;
    dieOffScreen = false;
    sprite = blocks::LevelSprite(kSheet);
    blastSprite = blocks::LevelSprite(kBlastSheet);
}

void BlastBomb::Update(float dt) {
    if (!landed) {
        float sx = 0.0f;
        float sy = kFallSpeed;
        if (PoolManager* pools = blocks::Pools())
            Collision::MoveAndCollide(sx, sy, dt, this, *pools, GameWide().collisionPoolId, kFallStep);
        // A zeroed vertical speed means ground was reached, and the landing update moves the bomb
        // no further.
        if (sy == 0.0f) {
            landed = true;
            phase = kDigging;
        }
        box.y += sy * dt;
    }
    if (phase == kDigging) {
        // frameTimer starts at 0.7 and is lowered after the test, so each column lasts about 0.7
        // units. The value left when digging ends carries into the blast's first column.
        if (frameTimer <= 0.0f) {
            frameColumn += 1;
            frameTimer = kFrameTime;
            if (frameColumn >= kDigFrames) {
                phase = kFuse;
                frameColumn = 0;
            }
        }
        frameTimer -= dt;
    }
    if (phase == kFuse) {
        fuse -= dt;
        if (fuse <= 0.0f) {
            phase = kBlast;
            frameColumn = 0;
            // The column is 16 wide and 64 tall, with its top 47 pixels above the bomb's box, the
            // same place Render draws the blast.
            blastRect = {box.x, box.y - 47.0f, 16.0f, 64.0f};
            PlaySoundAtObject(this, kBlastSound, 100.0f, 1.0f, {});
        }
    }
    if (phase == kBlast) {
        if (frameTimer <= 0.0f) {
            frameTimer = kFrameTime;
            frameColumn += 1;
            if (frameColumn >= kBlastFrames)
                dead = true;
        }
        GameObject* hero = GameWide().currentPlayer;
        // The hero is hurt in each update he overlaps the column during columns 2 to 7, six
        // columns of 0.7, about 4.2 units in all.
        if (!dead && hero && frameColumn >= kFirstHurtFrame && frameColumn <= kLastHurtFrame &&
            RectsOverlap(hero->box, blastRect))
            hero->NotifyDamage(this, kDamage);
        frameTimer -= dt;
    }
}

void BlastBomb::Render() {
    if (phase == kDigging) {
        sprite.SetClip(frameColumn * 16, frameRow * 16, 16, 16);
        sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y), 0.0);
    } else if (phase == kBlast) {
        blastSprite.SetClip(frameColumn * 16, frameRow * 64, 16, 64);
        blastSprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y - 47.0f), 0.0);
    }
}
