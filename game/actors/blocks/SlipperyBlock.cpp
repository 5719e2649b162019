/*
 * Builds either a bare registered slot or a live solid 16 by 16 block.
 */
#include "game/actors/blocks/SlipperyBlock.h"

SlipperyBlock::SlipperyBlock() {
    OBJ_REGISTER();
}

SlipperyBlock::SlipperyBlock(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, 16.0f, 16.0f};
    solid = true;
    dead = false;
}
