// The game's additions to the engine's g_camera: following the hero or
// nothing, the update-zone test and a forced view position.
#include "api/game/GameApiBindings.h"
#include "engine/camera/Camera.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "script/binding/Registration.h"
#include "script/convert/Numbers.h"

namespace {

// The running level's camera follows the hero; with no level the camera
// follows nothing and stays where it is.
void SetFollowPlayer(bool smooth, bool unfreeze, GenericPoint<float> kick) {
    if (GameLevel* level = GameLevel::Current())
        level->SetCameraTarget(GameWide().currentPlayer, smooth, unfreeze, kick);
    else
        Camera::GetInstance().FollowNothing(smooth);
}

// The level camera loses its targets and what an earlier SetFollowPlayer
// left waiting (the hero's unfreeze, the escape point), so neither fires
// later; with no level only the engine camera changes.
void SetFollowNothing(bool smooth) {
    if (GameLevel* level = GameLevel::Current())
        level->SetCameraTarget(nullptr, smooth, false, {0.0f, 0.0f});
    else
        Camera::GetInstance().FollowNothing(smooth);
}

// Only the rectangle's top-left corner is tested, bounds included.
bool IsInsideUpdate(GenericRect<float> r) {
    const GenericRect<int>& zone = Camera::GetInstance().updateZone;
    const auto x = static_cast<float>(zone.x);
    const auto y = static_cast<float>(zone.y);
    return x <= r.x && r.x <= x + static_cast<float>(zone.w) && y <= r.y && r.y <= y + static_cast<float>(zone.h);
}

// The view is drawn from there at once; a camera that follows something
// puts it back on its track at its next step.
void ForcePosition(GenericPoint<float> p) {
    Camera& camera = Camera::GetInstance();
    camera.rect.x = tarn::script::NumberToInt32(p.x);
    camera.rect.y = tarn::script::NumberToInt32(p.y);
}

}  // namespace

void RegisterCameraAdditions() {
    RegisterTableFunction("g_camera", "SetFollowPlayer", SetFollowPlayer, false, GenericPoint<float>{0.0f, 0.0f});
    RegisterTableFunction("g_camera", "SetFollowNothing", SetFollowNothing, false);
    RegisterTableFunction("g_camera", "isInsideUpdate", IsInsideUpdate);
    RegisterTableFunction("g_camera", "forcePosition", ForcePosition);
}
