#include "api/engine/EngineRegistrars.h"
#include "script/binding/Registration.h"

void RegisterCameraBindings() {
    CreateGlobalTable("g_camera");
}
