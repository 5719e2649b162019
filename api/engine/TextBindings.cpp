#include "api/engine/ClassBindings.h"

#include <algorithm>

#include "engine/image/TarnTexture.h"
#include "engine/text/Text.h"
#include "script/binding/Registration.h"

namespace {

// Lua sees a few hundred bytes of a text, not its picture: the collector is
// told of the picture too, so that texts scripts drop are collected at the
// pace of what they really hold, whichever call made their picture. What a
// picture holds is its texture's storage, four bytes a pixel; the collector
// is told of at most 64 MiB per picture (a step that large finishes a
// cycle of any heap a script keeps).
double PictureBytes(const Text& text) {
    if (!text.texture)
        return 0.0;
    return 4.0 * text.texture->storageWidth * text.texture->storageHeight;
}

int KilobytesToTell(double bytes) {
    return 1 + static_cast<int>(std::min(bytes, 64.0 * 1024 * 1024) / 1024);
}

// A picture made anew by a method: the collector hears of what it holds
// beyond the one before (one as large or smaller adds nothing, as the old
// one has gone).
void TellOfGrowth(double before, const Text& text) {
    const double after = PictureBytes(text);
    if (after > before)
        tarn::script::TellCollectorOfGrowth(KilobytesToTell(after - before));
}

// A method that may render the text anew, bound with the collector told of
// the picture it made.
template <typename... A>
auto TellingOfPicture(void (Text::*method)(A...)) {
    return [method](Text* text, A... args) {
        const double before = PictureBytes(*text);
        (text->*method)(args...);
        TellOfGrowth(before, *text);
    };
}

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
    tarn::script::TellCollectorOfNewObject(KilobytesToTell(PictureBytes(*made)));
    return made;
}

}  // namespace

void RegisterTextClass() {
    const std::string name = "Text";
    RegisterClass<Text>(name, MakeText);
    RegisterMethod<Text>(name, "Close", &Text::Close);
    RegisterMethod<Text>(name, "SetText", TellingOfPicture(&Text::SetText));
    RegisterMethod<Text>(name, "SetColor", TellingOfPicture(&Text::SetColor));
    RegisterMethod<Text>(name, "SetStyle", &Text::SetStyle);
    RegisterMethod<Text>(name, "SetAlpha", &Text::SetAlpha);
    RegisterMethod<Text>(name, "GetText", &Text::GetText);
    RegisterMethod<Text>(name, "GetHeight", &Text::GetHeight);
    RegisterMethod<Text>(name, "GetWidth", &Text::GetWidth);
    RegisterMethod<Text>(name, "SetScaleX", &Text::SetScaleX);
    RegisterMethod<Text>(name, "SetScaleY", &Text::SetScaleY);
    RegisterMethod<Text>(name, "RemakeTexture", TellingOfPicture(&Text::RemakeTexture));
    RegisterMethod<Text>(name, "IsWorking", &Text::IsWorking);
    RegisterMethod<Text>(name, "SetRotation", &Text::SetRotation);
    // The top-left corner at the point, each coordinate truncated. A text
    // without a picture renders one first.
    RegisterMethod<Text>(name, "Render", [](Text* t, GenericPoint<float> at) {
        const double before = PictureBytes(*t);
        t->Render(tarn::TruncateToInt(at.x), tarn::TruncateToInt(at.y), 0);
        TellOfGrowth(before, *t);
    });
    RegisterMethod<Text>(name, "SetAliasign", TellingOfPicture(&Text::SetAliasign));
    RegisterMethod<Text>(name, "SetFont", TellingOfPicture(&Text::SetFont));
}
