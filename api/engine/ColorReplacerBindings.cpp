/*
 * Binds ColorReplacer as a script class and gives native code a way to push a script-owned copy of
 * a colour map.
 */
#include "api/engine/ColorReplacerBindings.h"

#include "api/engine/ClassBindings.h"
#include "script/binding/Registration.h"

namespace {
const std::string kClassName = "ColorReplacer";
}  // namespace

void PushScriptColorReplacer(lua_State* L, const ColorReplacer& colors) {
    // The copy is made on the heap before the push, since PushScriptOwned takes over deleting it.
    tarn::api::PushScriptOwned(L, new ColorReplacer(colors), kClassName);
}

void RegisterColorReplacerClass() {
    RegisterClass<ColorReplacer>(kClassName, tarn::api::MakeDefaultOwned<ColorReplacer>);
    RegisterMethod<ColorReplacer>(kClassName, "clear", &ColorReplacer::clear);
    RegisterMethod<ColorReplacer>(kClassName, "AddReplacer", &ColorReplacer::AddReplacer);
    RegisterMethod<ColorReplacer>(kClassName, "Get", &ColorReplacer::Get);
}
