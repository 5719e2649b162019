/*
 * Publishes Animation to scripts as a class. The constructor ignores its arguments and makes a
 * default, script-owned object, most methods pass straight through, and two wrappers handle
 * rendering. The frame and sprite counters are exposed as fields. Counters are read unsigned,
 * while the repeat flag and the two delays keep their own types.
 */
#include "api/engine/ClassBindings.h"
#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "script/binding/Registration.h"

// Render and RenderI draw a copy of the script's sprite: the cell and the
// flip go to the copy, so the script's sprite keeps its own.
void RegisterAnimationClass() {
    const std::string name = "Animation";
    // Arguments given to Animation(...) are never read, so every call yields the same default
    // object.
    RegisterClass<Animation>(name, tarn::api::MakeDefaultOwned<Animation>);
    RegisterMethod<Animation>(name, "SetGridSize", &Animation::SetGridSize);
    RegisterMethod<Animation>(name, "Update", &Animation::Update);
    RegisterMethod<Animation>(name, "Pause", &Animation::Pause);
    RegisterMethod<Animation>(name, "IsAnimationEnd", &Animation::IsAnimationEnd);
    RegisterMethod<Animation>(name, "IsFrameEnd", &Animation::IsFrameEnd);
    // 0, 0 and -1.0f fill the trailing arguments a script leaves out.
    RegisterMethod<Animation>(name, "SetAnimation", &Animation::SetAnimation, 0, 0, -1.0f);
    RegisterMethod<Animation>(name, "ResetAnimation", &Animation::ResetAnimation);
    RegisterMethod<Animation>(name, "SetAnimationTime", &Animation::SetAnimationTime);
    RegisterMethod<Animation>(name, "SetRepeatTimes", &Animation::SetRepeatTimes);
    // Both wrappers end in Animation::Render; they differ only in reading x and y as floats here
    // and as 32-bit integers in RenderI.
    RegisterMethod<Animation>(name, "Render", [](Animation* a, float x, float y, Sprite sprite, int32_t flip,
                                                 float angle) { a->Render(x, y, sprite, flip, angle); });
    RegisterMethod<Animation>(name, "RenderI", [](Animation* a, int32_t x, int32_t y, Sprite sprite, int32_t flip,
                                                  float angle) { a->Render(x, y, sprite, flip, angle); });

    RegisterField<Animation>("CanRepeat", &Animation::canRepeat);
    // Scripts read the counters as unsigned: a row of -1 reads 4294967295.
    RegisterUnsignedField<Animation>("Loops", &Animation::loops);
    RegisterUnsignedField<Animation>("sprX", &Animation::sprX);
    RegisterUnsignedField<Animation>("sprY", &Animation::sprY);
    RegisterUnsignedField<Animation>("sprW", &Animation::sprW);
    RegisterUnsignedField<Animation>("sprH", &Animation::sprH);
    RegisterUnsignedField<Animation>("MaxFrames", &Animation::maxFrames);
    RegisterUnsignedField<Animation>("LastFrame", &Animation::lastFrame);
    // Unlike the counters above, the two delays keep their declared type when scripts read them.
    RegisterField<Animation>("SprDelay", &Animation::sprDelay);
    RegisterField<Animation>("SprMaxDelay", &Animation::sprMaxDelay);
}
