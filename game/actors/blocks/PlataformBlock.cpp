/*
 * Each update sets solidity from the hero's box. Side 0 with down held is not solid. Sides above 4
 * are solid when the hero's top is below the platform's bottom, and the others when the hero's
 * feet are above its top.
 */
#include "game/actors/blocks/PlataformBlock.h"

#include "engine/input/Controls.h"
#include "game/actors/blocks/BlockSupport.h"

PlataformBlock::PlataformBlock() {
    OBJ_REGISTER();
}

PlataformBlock::PlataformBlock(float x, float y, int32_t sideValue) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 8.0f};
    side = sideValue;
    solid = false;
    dead = false;
}

void PlataformBlock::Update(float) {
    const GameObject* player = blocks::CurrentPlayer();
    if (!player)
        return;
    if (side == 0 && Controls::IsDown(kDownAction))
        solid = false;
    else if (side > 4)
        solid = player->box.y - box.h > box.y;
    else
        solid = box.y > player->box.y + player->box.h;
}
