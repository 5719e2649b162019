#pragma once
// What the game's menus share: their bitmap font, the confirm and back
// inputs, the one-shot sounds they play and filling texts into locale
// texts.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/assets/AssetMannager.h"
#include "engine/text/CustomFont.h"

namespace menu {

constexpr const char* kFontTable = "kestrun:letras.kelpt";
constexpr const char* kFontSheet = "kestrun:letras.png";
constexpr const char* kCursorPicture = "kestrun:select.png";
constexpr const char* kCursorSound = "sound:menu select.wav";
constexpr const char* kConfirmSound = "sound:menu click.wav";
// Refused input, and the notes of an accepted one.
constexpr const char* kRefusedSound = "sound:yay4.wav";
constexpr const char* kAcceptedSound = "sound:comboright.wav";
constexpr const char* kDoneSound = "sound:yay3.wav";

// The menu font, its sheet from the given asset manager: a menu's own, so
// that the sheet goes when the menu erases its assets.
std::unique_ptr<CustomFont> MakeFont(AssetMannager& assets);

// The key went down in this frame.
bool KeyPressed(SDL_Keycode key);
// Jump, pause or Return, pressed in this frame.
bool ConfirmPressed();
// Attack, select or Escape, pressed in this frame.
bool BackPressed();
// The window is to close: a menu over the title or a level then leaves as
// by its back entry, and the state below answers the request in turn.
bool CloseRequested();

// Once, at full volume, on the effects channel. The buffer stays with the
// global asset manager, so the click that closes a menu plays out after
// the menu and its own assets are gone.
void PlaySound(const char* name);

// The text with its first "%s" replaced by the value; nothing else in it
// has a meaning. Locale texts come from scripts: they are never used as a
// format, so no text can make the menu read or write past its arguments.
std::string PutIntoText(const std::string& text, const std::string& value);

}  // namespace menu
