#include "game/actors/blocks/ConveyourBelt.h"

#include "game/actors/blocks/BlockSupport.h"
#include "objects/collision/RectGeometry.h"

ConveyourBelt::ConveyourBelt() {
    OBJ_REGISTER();
}

ConveyourBelt::ConveyourBelt(float x, float y, int32_t extraTiles, bool toTheRight) {
    OBJ_REGISTER();
    // With extraTiles 2, the box is 48 wide and the crush zone starts at (x+1, y+2) with a width
    // of 46 and a height of 13.
    const float extra = 16.0f * static_cast<float>(extraTiles);
    box = {x, y, 16.0f + extra, 16.0f};
    solid = true;
    dead = false;
    speed.x = toTheRight ? kBeltSpeed : -kBeltSpeed;
    // The body below the top two rows and one pixel in from each end.
    crushZone = {x + 1.0f, y + 2.0f, extra + 14.0f, 13.0f};
}

void ConveyourBelt::Update(float dt) {
    if (blocks::ComboRunning())
        return;
    sprite.Update(dt);
    // The step is this frame's displacement: speed 5 and dt 0.5 give 2.5.
    step = {speed.x * dt, 0.0f};
    GameObject* player = blocks::CurrentPlayer();
    if (player && RectsOverlap(player->box, crushZone))
        player->NotifyDamage(nullptr, kCrushDamage);
}

// It answers for both its own type and the carrier type, so riders looking for carriers find it.
bool ConveyourBelt::Is(int32_t type) {
    return type == typeNumber || type == kTypeCarrier;
}
