/*
 * Hurts creatures two ways: each update damages every overlapping creature and marks it, and a
 * later collision report damages only creatures left unmarked this frame.
 */
#include "game/actors/blocks/DeathBlock.h"

#include "game/actors/blocks/BlockSupport.h"

DeathBlock::DeathBlock() {
    OBJ_REGISTER();
}

DeathBlock::DeathBlock(float x, float y, int32_t amount) {
    OBJ_REGISTER();
    box = {x, y, 15.0f, 15.0f};
    dead = false;
    // Amount 0 gives 999 and a pit that is not solid.
    damage = amount == 0 ? kDeadlyDamage : amount;
    solid = amount != 0;
}

void DeathBlock::Update(float) {
    hitThisFrame.clear();
    for (GameObject* object : blocks::Overlapping(this, GameWide().creaturePoolId)) {
        hitThisFrame[object] = true;
        object->NotifyDamage(this, damage);
    }
}

void DeathBlock::NotifyCollision(GameObject* other) {
    if (other && !hitThisFrame[other])
        other->NotifyDamage(this, damage);
}
