#include "api/engine/ClassBindings.h"
#include "api/engine/DrawingLimits.h"
#include "engine/render/TargetTexture.h"
#include "script/binding/Registration.h"

// A target is the script side's: its GL objects go with it, or earlier
// with FreeTexture or the next Generate.
void RegisterTargetTextureClass() {
    const std::string name = "TargetTexture";
    RegisterClass<TargetTexture>(name, tarn::api::MakeDefaultOwned<TargetTexture>);
    RegisterMethod<TargetTexture>(name, "Generate", [](TargetTexture* target, int32_t width, int32_t height) {
        using tarn::api::BoundedCount;
        return target->Generate(BoundedCount("Generate", "pixels", width, tarn::api::kLargestTargetSide),
                                BoundedCount("Generate", "pixels", height, tarn::api::kLargestTargetSide));
    });
    RegisterMethod<TargetTexture>(name, "Bind", &TargetTexture::Bind);
    RegisterMethod<TargetTexture>(name, "UnBind", &TargetTexture::UnBind);
    RegisterMethod<TargetTexture>(name, "Render", &TargetTexture::Render);
    RegisterMethod<TargetTexture>(name, "FreeTexture", &TargetTexture::FreeTexture);
    RegisterMethod<TargetTexture>(name, "SetScale", &TargetTexture::SetScale);
    RegisterMethod<TargetTexture>(name, "Clean", &TargetTexture::Clean);
}
