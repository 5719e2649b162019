/*
 * A crumbling block as a stage counter. A touch from above moves it from 0 to 1, Update then
 * advances one stage per kStageTime, clearing solid at stage 4 and marking it dead at 9, and
 * Render picks the sheet column from the stage.
 */
#include "game/actors/blocks/BrittleBlock.h"

#include "game/actors/blocks/BlockSupport.h"

BrittleBlock::BrittleBlock() {
    OBJ_REGISTER();
}

BrittleBlock::BrittleBlock(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 16.0f};
    solid = true;
    dead = false;
    stageTimer = kStageTime;
    stage = 0;
    sprite = blocks::LevelSprite(kSheet);
}

void BrittleBlock::NotifyCollision(GameObject* other) {
    // With the block at y 100, another object at y 84 with height 16 has its bottom at 100, so the
    // crumbling starts; at y 85 the call returns.
    if (stage != 0 || !other || box.y < other->box.y + other->box.h)
        return;
    stage = 1;
    blocks::PlayEffect(kCrackSound);
}

void BrittleBlock::Update(float dt) {
    if (stage < 1)
        return;
    stageTimer -= dt;
    if (stageTimer <= 0.0f) {
        ++stage;
        stageTimer = kStageTime;
    }
    // Nothing sets solid back to true, so once clear it stays clear for the rest of the crumble.
    if (stage == kFallThroughStage)
        solid = false;
    if (stage >= kGoneStage)
        dead = true;
}

void BrittleBlock::Render() {
    sprite.SetClip(16 * stage, 0, 16, 16);
    // The picture sits on the box's bottom edge; for the usual 16-high box the offset is 0.
    sprite.Render(blocks::ScreenX(box.x), blocks::ScreenY(box.y + (box.h - 16.0f)), 0.0);
}
