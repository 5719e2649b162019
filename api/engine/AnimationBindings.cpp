#include "api/engine/ClassBindings.h"
#include "engine/image/Animation.h"
#include "script/binding/Registration.h"

void RegisterAnimationClass() {
    RegisterClass<Animation>("Animation", tarn::api::MakeDefaultOwned<Animation>);
}
