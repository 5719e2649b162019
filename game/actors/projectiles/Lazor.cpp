/*
 * A fixed laser beam timed by its frame column. The column advances every kFrameTime, the hero is
 * hurt while the column lies in 3..8 and overlaps beamRect, and reaching column 10 ends it. Render
 * draws the head cell plus seven body cells with that same column, so the picture and the hurt
 * window stay in step.
 */
#include "game/actors/projectiles/Lazor.h"

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

namespace {
constexpr int32_t kFrames = 10;
constexpr int32_t kFirstHurtFrame = 3;
constexpr int32_t kLastHurtFrame = 8;
}  // namespace

Lazor::Lazor() {
    OBJ_REGISTER();
}

Lazor::Lazor(int32_t x, int32_t y, GameObject* launcher, int32_t facing, float value)
    : launcher(launcher), facing(facing), value(value) {
    OBJ_REGISTER();
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    box = {fx, fy, 256.0f, 12.0f};
    origin = {fx, fy};
    maxDistance = 800.0f;
    dead = false;
    solid = false;
    sprite = blocks::LevelSprite(kHeadSheet);
    bodySprite = blocks::LevelSprite(kBodySheet);
    // The beam reaches from its head towards the way it faces.
    const float length = static_cast<float>(segments * 32);
    // Example: the length is 8 × 32 = 256. Facing 1 starts the rectangle at x − 224, so it ends at
    // the head cell's right edge; any other value starts it at x.
    beamRect = {facing == 1 ? fx - (length - 32.0f) : fx, fy, length, 10.0f};
}

void Lazor::Update(float dt) {
    // frameTimer starts at kFrameTime, so column 0 shows for 0.7, column 3 comes after about 2.1
    // and column 10 (death) after about 7.0.
    if (frameTimer <= 0.0f) {
        frameColumn += 1;
        frameTimer = kFrameTime;
        if (frameColumn >= kFrames) {
            dead = true;
            return;
        }
    }
    frameTimer -= dt;
    GameObject* hero = GameWide().currentPlayer;
    if (hero && frameColumn >= kFirstHurtFrame && frameColumn <= kLastHurtFrame && RectsOverlap(hero->box, beamRect))
        hero->NotifyDamage(this, kDamage);
}

void Lazor::Render() {
    const SDL_RendererFlip mirror = facing != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    const int x = blocks::ScreenX(box.x);
    const int y = blocks::ScreenY(box.y) - 4;
    sprite.SetFlip(mirror);
    sprite.SetClip(frameColumn * 32, frameRow * 16, 32, 16);
    sprite.Render(x, y, 0.0);
    bodySprite.SetFlip(mirror);
    bodySprite.SetClip(frameColumn * 32, frameRow * 16, 32, 16);
    for (int32_t i = 1; i < segments; ++i)
        bodySprite.Render(facing != 0 ? x - i * 32 : x + i * 32, y, 0.0);
}
