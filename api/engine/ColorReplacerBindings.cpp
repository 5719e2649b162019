#include "api/engine/ClassBindings.h"
#include "engine/image/ColorReplacer.h"
#include "script/binding/Registration.h"

void RegisterColorReplacerClass() {
    RegisterClass<ColorReplacer>("ColorReplacer", tarn::api::MakeDefaultOwned<ColorReplacer>);
}
