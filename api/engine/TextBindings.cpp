#include "api/engine/ClassBindings.h"

#include <algorithm>

#include "engine/text/Text.h"
#include "script/binding/Registration.h"

namespace {

// Text(text[, size[, colour]]): a line in the engine's default font, read
// from the last argument back; size 12 and grey when left out. Text()
// gives an empty line, after the warning of a missing argument. Scripts
// never delete a text (destroy only lowers its count); it goes once no
// script can reach it, so texts made every frame do not pile up.
Text* MakeText(lua_State* L) {
    SDL_Color color{100, 100, 100, 255};
    int32_t size = 12;
    if (lua_gettop(L) >= 4)
        color = LuaBase::Get<SDL_Color>(L);
    if (lua_gettop(L) >= 3)
        size = LuaBase::Get<int32_t>(L);
    std::string text;
    if (lua_gettop(L) >= 2)
        text = LuaBase::Get<std::string>(L);
    else
        tarn::script::WarnNil(L, 2, true);
    Text* made = tarn::api::NewKeptUntilCollected<Text>(text, size, color);
    // Lua sees a few hundred bytes of a text, not its texture: the
    // collector is told of the texture too, so that texts made every frame
    // and dropped are collected at the pace of what they really hold.
    const double textureBytes = 4.0 * made->GetWidth() * made->GetHeight();
    tarn::script::TellCollectorOfNewObject(1 + static_cast<int>(std::min(textureBytes, 64.0 * 1024 * 1024) / 1024));
    return made;
}

}  // namespace

void RegisterTextClass() {
    const std::string name = "Text";
    RegisterClass<Text>(name, MakeText);
    RegisterMethod<Text>(name, "Close", &Text::Close);
    RegisterMethod<Text>(name, "SetText", &Text::SetText);
    RegisterMethod<Text>(name, "SetColor", &Text::SetColor);
    RegisterMethod<Text>(name, "SetStyle", &Text::SetStyle);
    RegisterMethod<Text>(name, "SetAlpha", &Text::SetAlpha);
    RegisterMethod<Text>(name, "GetText", &Text::GetText);
    RegisterMethod<Text>(name, "GetHeight", &Text::GetHeight);
    RegisterMethod<Text>(name, "GetWidth", &Text::GetWidth);
    RegisterMethod<Text>(name, "SetScaleX", &Text::SetScaleX);
    RegisterMethod<Text>(name, "SetScaleY", &Text::SetScaleY);
    RegisterMethod<Text>(name, "RemakeTexture", &Text::RemakeTexture);
    RegisterMethod<Text>(name, "IsWorking", &Text::IsWorking);
    RegisterMethod<Text>(name, "SetRotation", &Text::SetRotation);
    // The top-left corner at the point, each coordinate truncated.
    RegisterMethod<Text>(name, "Render", [](Text* t, GenericPoint<float> at) {
        t->Render(tarn::TruncateToInt(at.x), tarn::TruncateToInt(at.y), 0);
    });
    RegisterMethod<Text>(name, "SetAliasign", &Text::SetAliasign);
    RegisterMethod<Text>(name, "SetFont", &Text::SetFont);
}
