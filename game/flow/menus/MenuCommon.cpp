/*
 * Each helper is a thin wrapper over the input manager, the control bindings or the sound player,
 * so that every menu reads confirm, back, close and single keys, and plays its sounds, the same
 * way.
 */
#include "game/flow/menus/MenuCommon.h"

#include "engine/audio/Sound.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"

namespace menu {

std::unique_ptr<CustomFont> MakeFont(AssetMannager& assets) {
    auto font = std::make_unique<CustomFont>(kFontTable);
    font->SetSprite(assets.MakeSprite(kFontSheet));
    return font;
}

bool KeyPressed(SDL_Keycode key) {
    return InputManager::GetInstance().GetKeyState(key) == kButtonPressed;
}

// Each test looks only at whether its input went down in this frame, so holding it down does not
// confirm again.
bool ConfirmPressed() {
    return Controls::IsPressed(kActionA) || Controls::IsPressed(kActionPause) || KeyPressed(SDLK_RETURN);
}

bool BackPressed() {
    return Controls::IsPressed(kActionX) || Controls::IsPressed(kActionSelect) || KeyPressed(SDLK_ESCAPE);
}

bool CloseRequested() {
    return InputManager::GetInstance().quitRequested;
}

void PlaySound(const char* name) {
    Sound::PlayOnce(name, true, Sound::kMaxVolume, 0, {0.0f, 0.0f, 0.0f});
}

std::string PutIntoText(const std::string& text, const std::string& value) {
    // Only the first "%s" is replaced, and a text without one comes back unchanged: "key %s" with
    // "z" gives "key z", and "a %s %s" with "b" gives "a b %s".
    const size_t at = text.find("%s");
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + value + text.substr(at + 2);
}

}  // namespace menu
