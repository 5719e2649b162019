#include "api/engine/ClassBindings.h"
#include "engine/text/CustomFont.h"
#include "script/binding/Registration.h"

namespace {

// CustomFont(path): the glyph table of the file; not loaded when it cannot
// be read.
CustomFont* MakeCustomFont(lua_State* L) {
    return tarn::api::NewOwned<CustomFont>(LuaBase::Get<std::string>(L));
}

}  // namespace

void RegisterCustomFontClass() {
    RegisterClass<CustomFont>("CustomFont", MakeCustomFont);
}
