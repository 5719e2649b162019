#include "api/engine/ClassBindings.h"
#include "engine/render/TargetTexture.h"
#include "script/binding/Registration.h"

void RegisterTargetTextureClass() {
    RegisterClass<TargetTexture>("TargetTexture", tarn::api::MakeDefaultOwned<TargetTexture>);
}
