// The game's plain global functions: whether an object is a hero, carrying
// a rider on a moving block, the game's language and its four base colours.
#include <cmath>

#include "api/game/GameApiBindings.h"
#include "game/actors/heroes/GenericPlayer.h"
#include "game/world/GameWideState.h"
#include "game/world/Palette.h"
#include "objects/binding/GameObjectTables.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"
#include "script/binding/Registration.h"

namespace {

bool IsPlayer(GameObject* object) {
    return object && object->Is(TypeId<GenericPlayer>());
}

// Whether a live solid object of the running state's block group (all its
// live objects for group -1), other than the rider, meets the box.
bool BlockedAt(GameObject* rider, const GenericRect<float>& box) {
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return false;
    const ObjectList list = objects->poolManager.GetObjects(GameWide().collisionPoolId);
    for (int32_t i = 0; i < list.count; ++i) {
        GameObject* other = list.objects[i];
        if (other && other != rider && other->solid && !other->IsDead() && RectsOverlap(box, other->box))
            return true;
    }
    return false;
}

// Moves the rider by the block's step unless that puts it against a solid
// block; the block keeps the fraction of a pixel the rider's whole-pixel
// position loses. 0 only for a carrier that stands still.
int32_t UpdateMovingCollision(GameObject* rider, GameObject* block) {
    if (!rider || !block || !block->Is(kTypeCarrier))
        return 1;
    if ((block->speed.x == 0.0f && block->speed.y == 0.0f) || (block->step.x == 0.0f && block->step.y == 0.0f))
        return 0;
    GenericRect<float> moved = rider->box;
    moved.x += block->step.x;
    moved.y += block->step.y;
    if (BlockedAt(rider, moved))
        return 1;
    rider->box.x = moved.x;
    rider->box.y = moved.y;
    block->data[0] = (moved.x - block->box.x) - (std::trunc(moved.x) - block->box.x);
    return 1;
}

// The base colours packed red lowest, alpha (255) highest; 0 for any
// other number.
uint32_t GetGameColor(int32_t number) {
    if (number < 1 || number > 4)
        return 0;
    const auto& rgb = GamePalette::kBaseColors[number - 1];
    return PaletteWord(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

void RegisterPlainGlobals() {
    LambdaRegister("isPlayer", IsPlayer);
    LambdaRegister("UpdateMovingCollision", UpdateMovingCollision);
    LambdaRegister("GetCurrentGameLanguage", [] { return std::string("en"); });
    LambdaRegister("GetGameColor", GetGameColor);
}
