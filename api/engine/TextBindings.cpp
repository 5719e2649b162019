#include "api/engine/ClassBindings.h"
#include "engine/text/Text.h"
#include "script/binding/Registration.h"

namespace {

// Text(text[, size[, colour]]): a line in the engine's default font, read
// from the last argument back; size 12 and grey when left out.
Text* MakeText(lua_State* L) {
    SDL_Color color{100, 100, 100, 255};
    int32_t size = 12;
    if (lua_gettop(L) >= 4)
        color = LuaBase::Get<SDL_Color>(L);
    if (lua_gettop(L) >= 3)
        size = LuaBase::Get<int32_t>(L);
    const std::string text = LuaBase::Get<std::string>(L);
    return tarn::api::NewOwned<Text>(text, size, color);
}

}  // namespace

void RegisterTextClass() {
    RegisterClass<Text>("Text", MakeText);
}
