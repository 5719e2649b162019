#include "api/engine/EngineRegistrars.h"
#include "engine/camera/Camera.h"
#include "engine/image/Sprite.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace {

const std::string kTable = "g_camera";
constexpr int kMargin = 32;

Camera& View() {
    return Camera::GetInstance();
}

// On the screen size scripts see (the scaled size once the window is fitted).
void Initiate() {
    const GenericPoint<int> size = ScreenManager::GetInstance().GetScaledSize();
    View().Initiate(kMargin, kMargin, {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
}

GenericRect<float> Box() {
    const GenericRect<int>& rect = View().rect;
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
            static_cast<float>(rect.h)};
}

// Whole numbers: the camera rectangle's corner.
GenericPoint<float> Position() {
    const GenericRect<int>& rect = View().rect;
    return {static_cast<float>(rect.x), static_cast<float>(rect.y)};
}

// Only the limits: the camera moves into them at its next step.
void LockLimits(float minX, float minY, float maxX, float maxY) {
    ConsoleWriteText("Locked\n");
    Camera& camera = View();
    camera.limitsLocked = true;
    camera.minX = minX;
    camera.minY = minY;
    camera.maxX = maxX;
    camera.maxY = maxY;
}

// Following one thing drops every other target (object, point, rectangle).
// The camera keeps the object's box only, as long as the object is there
// (whichever state made the call), and forgets it when the object ends.
// No object: the camera follows nothing and keeps its smoothing.
void FollowObject(GameObject* object, bool smooth) {
    Camera& camera = View();
    camera.FollowNothing(camera.smoothing);
    if (object)
        camera.FollowObject(&object->box, smooth);
}

}  // namespace

// g_camera: the engine's one camera, whose state outlives every state; the
// game's script API adds its own functions to this table later.
void RegisterCameraBindings() {
    CreateGlobalTable(kTable);
    RegisterEngineTableFunction(kTable, "Initiate", Initiate);
    RegisterEngineTableFunction(kTable, "GetBox", Box);
    RegisterEngineTableFunction(kTable, "GetPosition", Position);
    RegisterEngineTableFunction(kTable, "SetSpeed", [](float speed) { View().speed = speed; });
    RegisterEngineTableFunction(kTable, "GetSpeed", [] { return View().speed; });
    RegisterEngineTableFunction(kTable, "SetSmooth", [](bool on) { View().smoothing = on; });
    RegisterEngineTableFunction(kTable, "Resize", [](GenericPoint<float> size) { View().Resize(size); });
    RegisterEngineTableFunction(kTable, "SetOffsetFollow", [](GenericPoint<float> offset) {
        View().followOffset = {tarn::TruncateToInt(offset.x), tarn::TruncateToInt(offset.y)};
    });
    RegisterEngineTableFunction(kTable, "UnlockLimits", [] { View().limitsLocked = false; });
    RegisterEngineTableFunction(kTable, "UpdateByPos", LockLimits);
    RegisterEngineTableFunction(kTable, "SetFollowRect", [](float x, float y, float w, float h) {
        View().followRectangle = {x, y, w, h};
    });
    RegisterEngineTableFunction(kTable, "SetFollowRectPos", [](float x, float y) {
        View().followRectangle.x = x;
        View().followRectangle.y = y;
    });
    RegisterEngineTableFunction(kTable, "SetFollowOnRect",
                                [](bool smooth) { View().FollowRect(&View().followRectangle, smooth); });
    RegisterEngineTableFunction(kTable, "SetFollowOnObject", FollowObject);
    RegisterEngineTableFunction(kTable, "SetNoFollow", [] { View().FollowNothing(View().smoothing); });
}
