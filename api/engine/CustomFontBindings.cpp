#include "api/engine/ClassBindings.h"
#include "engine/text/CustomFont.h"
#include "script/binding/Registration.h"

namespace {

// CustomFont(path): the glyph table of the file; not loaded when it cannot
// be read. CustomFont() reads no file, after the warning of a missing
// argument. Like a text, a font is never deleted by scripts; it goes once
// no script can reach it.
CustomFont* MakeCustomFont(lua_State* L) {
    std::string path;
    if (lua_gettop(L) >= 2)
        path = LuaBase::Get<std::string>(L);
    else
        tarn::script::WarnNil(L, 2, true);
    return tarn::api::NewKeptUntilCollected<CustomFont>(path);
}

}  // namespace

// The drawing methods answer the size drawn, {x = width, y = height}; the
// centring style moves the line left by half its width (1), up by half its
// height (2), or both (3).
void RegisterCustomFontClass() {
    const std::string name = "CustomFont";
    RegisterClass<CustomFont>(name, MakeCustomFont);
    RegisterMethod<CustomFont>(
        name, "Render",
        [](CustomFont* f, std::string text, GenericPoint<int> at, int32_t alpha) {
            return f->RenderText(text, at.x, at.y, alpha);
        },
        255);
    RegisterMethod<CustomFont>(
        name, "RenderCentered",
        [](CustomFont* f, std::string text, GenericPoint<int> at, int32_t alpha, int32_t style) {
            return f->RenderCentered(text, at.x, at.y, alpha, style);
        },
        255, 1);
    RegisterMethod<CustomFont>(name, "GetSizes", &CustomFont::GetSizes);
    RegisterMethod<CustomFont>(name, "SetSprite", &CustomFont::SetSprite);
    RegisterField<CustomFont>("loaded", &CustomFont::loaded);
}
