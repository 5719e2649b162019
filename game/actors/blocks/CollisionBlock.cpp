/*
 * A pool-registered solid box. The default constructor leaves it dead, so it counts as a free slot
 * until it is placed.
 */
#include "game/actors/blocks/CollisionBlock.h"

CollisionBlock::CollisionBlock() {
    OBJ_REGISTER();
}

CollisionBlock::CollisionBlock(float x, float y) {
    OBJ_REGISTER();
    box = {x, y, kTile, kTile};
    solid = true;
    dead = false;
}
