#include "api/engine/ClassBindings.h"
#include "api/engine/DrawingLimits.h"
#include "engine/log/Console.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/TargetTexture.h"
#include "script/binding/Registration.h"

namespace {

// Each side at most what the driver takes (one warning a side cut down). A
// target without pixels (a side of 0, below 0 or not a number), or one that
// would take the pixels of all targets together past their bound, is not
// made: the target keeps what it held, and Generate answers false after a
// warning.
bool GenerateForScript(TargetTexture* target, int32_t width, int32_t height) {
    using tarn::api::BoundedCount;
    if (width <= 0 || height <= 0) {
        PrintTaggedF("Generate", "[Warning] a target of %d x %d pixels holds none; none is made", width, height);
        return false;
    }
    const GenericPoint<int> most = ScreenManager::GetInstance().GetMaxTextureSize();
    width = BoundedCount("Generate", "pixels", width, most.x);
    height = BoundedCount("Generate", "pixels", height, most.y);
    const int64_t wanted = width > 0 && height > 0 ? int64_t{width} * height : 0;
    const int64_t others = TargetTexture::AllHeldPixels() - target->GetHeldPixels();
    if (wanted > tarn::api::kMostTargetPixels - others) {
        PrintTaggedF("Generate",
                     "[Warning] a target of %d x %d pixels would take render targets past the %lld pixels they may "
                     "hold together (%lld are held); none is made",
                     width, height, static_cast<long long>(tarn::api::kMostTargetPixels), static_cast<long long>(others));
        return false;
    }
    return target->Generate(width, height);
}

}  // namespace

// A target is the script side's: its GL objects go with it, or earlier
// with FreeTexture or the next Generate.
void RegisterTargetTextureClass() {
    const std::string name = "TargetTexture";
    RegisterClass<TargetTexture>(name, tarn::api::MakeDefaultOwned<TargetTexture>);
    RegisterMethod<TargetTexture>(name, "Generate", GenerateForScript);
    RegisterMethod<TargetTexture>(name, "Bind", &TargetTexture::Bind);
    RegisterMethod<TargetTexture>(name, "UnBind", &TargetTexture::UnBind);
    RegisterMethod<TargetTexture>(name, "Render", &TargetTexture::Render);
    RegisterMethod<TargetTexture>(name, "FreeTexture", &TargetTexture::FreeTexture);
    RegisterMethod<TargetTexture>(name, "SetScale", &TargetTexture::SetScale);
    RegisterMethod<TargetTexture>(name, "Clean", &TargetTexture::Clean);
}
