/*
 * Title runs as a mode machine: Begin loads the pictures, font and palette, starts the music on a
 * loop and publishes it through TitleMusic, and it starts in the intro. Update switches on mode,
 * and the menu modes move the cursor and confirm it by keys or by a mouse click. RenderMenu
 * rebuilds the entries' click zones every frame, and ClickedInZone reads them in the next Update.
 * The option screens are pushed on top of the title, and Resume decides which menu shows when one
 * is popped.
 */
#include "game/flow/menus/Title.h"

#include "engine/core/Game.h"
#include "engine/image/ColorReplacer.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "engine/render/Primitives.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/flow/Locale.h"
#include "game/world/Palette.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/MenuCommon.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/TitleMusic.h"
#include "game/flow/menus/VolumeSelection.h"
#include "script/runtime/LuaCaller.h"

namespace {
// Indexed by the cursor: the cases of ConfirmMainEntry and ConfirmOptionsEntry follow these
// orders, so the arrays and the switches must change together.
constexpr const char* kMenuKeys[Title::kEntries] = {"title-play", "title-options", "title-credits", "title-quit"};
constexpr const char* kOptionKeys[Title::kEntries] = {"title-screen", "title-controls", "title-sound",
                                                      "options-bacc"};
// Heading and name of each credits block.
constexpr const char* kCredits[3][2] = {
    {"programming", "the kestrun team"}, {"art and design", "the kestrun team"}, {"music", "kelp-sounds"}};
constexpr int kLeftButton = 1;

// The local ColorReplacer is dropped on return, so only what LoadPalette keeps elsewhere outlasts
// the call.
void LoadCurrentPalette() {
    ColorReplacer scratch;
    LoadPalette(scratch, GameWide().palletName);
}
}  // namespace

// Any mode other than options, the intro included, gets the main menu's keys.
const char* const* Title::EntryKeys(int32_t forMode) {
    return forMode == kModeOptions ? kOptionKeys : kMenuKeys;
}

Title::Title() = default;

Title::~Title() {
    // The global is cleared only while it still points at this title's sound, so it never points
    // at a sound that is destroyed after this body ends.
    if (TitleMusic() == music.get())
        TitleMusic() = nullptr;
    if (music)
        music->Stop();
    font.reset();
    assetManager.Erase();
}

void Title::Begin() {
    mode = kModeIntro;
    introTimer = kIntroTime;
    stateId = 0;
    // A stored "lastPallete" replaces the palette name before the palette loads. Without one, the
    // name already in GameWide stays.
    if (GameSettings::Exists("lastPallete"))
        GameWide().palletName = GameSettings::GetString("lastPallete", "");
    LoadCurrentPalette();
    logo = assetManager.MakeSprite(kLogo);
    background = assetManager.MakeSprite(kBackground);
    cursorSprite = assetManager.MakeSprite(menu::kCursorPicture);
    cursor = 0;
    music = std::make_unique<Sound>(kMusic, kMusicChannel);
    music->Play(true);
    // The global is set only after Play, so others see the sound already playing.
    TitleMusic() = music.get();
    font = menu::MakeFont(assetManager);
    skipCounter = 0;
}

void Title::Update(float dt) {
    // Skipped frames return before every other test, the quit test included.
    if (skipCounter > 0) {
        --skipCounter;
        return;
    }
    InputManager& input = InputManager::GetInstance();
    switch (mode) {
    case kModeIntro:
        introTimer -= dt;
        // GetPressedKey gives -1 when no key went down, so any key ends the intro early.
        if (introTimer <= 0.0f || input.GetPressedKey() != -1)
            mode = kModeMenu;
        break;
    case kModeMenu:
        UpdateMainMenu();
        break;
    case kModeCredits:
        if (input.GetPressedKey() != -1) {
            mode = kModeMenu;
            // The next Update is skipped whole, so the menu takes no input until the frame after.
            // The return also skips the quit test for this frame.
            skipCounter = 1;
            return;
        }
        break;
    case kModeOptions:
        UpdateOptionsMenu();
        break;
    default:
        break;
    }
    if (input.quitRequested)
        Close();
}

void Title::MoveCursor() {
    if (Controls::IsPressed(kActionDown)) {
        // Both directions wrap modulo kEntries: up from 0 gives (0 + 3) % 4 = 3.
        cursor = (cursor + 1) % kEntries;
        menu::PlaySound(menu::kCursorSound);
    }
    if (Controls::IsPressed(kActionUp)) {
        cursor = (cursor + kEntries - 1) % kEntries;
        menu::PlaySound(menu::kCursorSound);
    }
}

bool Title::ClickedInZone() const {
    InputManager& input = InputManager::GetInstance();
    if (!input.IsMousePressed(kLeftButton))
        return false;
    const GenericPoint<float> mouse = input.GetMouse();
    // Edges count as inside. The zones are the ones from the last RenderMenu.
    for (const GenericRect<float>& zone : zones)
        if (zone.x <= mouse.x && mouse.x <= zone.x + zone.w && zone.y <= mouse.y && mouse.y <= zone.y + zone.h)
            return true;
    return false;
}

void Title::UpdateMainMenu() {
    MoveCursor();
    if (menu::ConfirmPressed()) {
        menu::PlaySound(menu::kConfirmSound);
        ConfirmMainEntry();
    }
    // A click anywhere on the entries confirms the entry under the cursor,
    // so the mouse and the keys never disagree about the choice.
    if (mode == kModeMenu && ClickedInZone()) {
        menu::PlaySound(menu::kConfirmSound);
        ConfirmMainEntry();
    }
}

void Title::ConfirmMainEntry() {
    switch (cursor) {
    case 0:
        // The title stays in menu mode; whatever the scripts push goes on top of it.
        CallLuaGlobal("callBeginSaveSelect");
        break;
    case 1:
        cursor = 0;
        mode = kModeOptions;
        break;
    case 2:
        mode = kModeCredits;
        break;
    case 3:
        Close();
        break;
    default:
        break;
    }
}

void Title::UpdateOptionsMenu() {
    // Only attack leaves here; select and Escape are not checked in this submenu.
    if (Controls::IsPressed(kActionX)) {
        mode = kModeMenu;
        cursor = 0;
        return;
    }
    MoveCursor();
    if (menu::ConfirmPressed()) {
        menu::PlaySound(menu::kConfirmSound);
        ConfirmOptionsEntry();
    }
    if (mode == kModeOptions && ClickedInZone()) {
        menu::PlaySound(menu::kConfirmSound);
        ConfirmOptionsEntry();
    }
}

void Title::ConfirmOptionsEntry() {
    switch (cursor) {
    case 0:
        // Each screen is pushed on top of the title, and Resume runs when it is popped.
        Game::Engine().PushState(new ScreenOptions());
        break;
    case 1:
        Game::Engine().PushState(new KBSelection());
        break;
    case 2:
        Game::Engine().PushState(new VolumeSelection());
        break;
    case 3:
        cursor = 2;
        mode = kModeMenu;
        break;
    default:
        break;
    }
}

void Title::Close() {
    closeRequest = true;
    // Settings are saved whether the quit comes from the menu or from the window.
    GameSettings::Save();
}

void Title::Resume(GenericState*) {
    // Any state popped while the title is outside the options submenu brings back the main menu
    // with the cursor on play.
    if (mode != kModeOptions) {
        mode = kModeMenu;
        cursor = 0;
    }
    LoadCurrentPalette();
}

void Title::Render() {
    const uint8_t* light = CurrentPalette().lightColor;
    // The whole 160 by 144 screen is filled with the current palette's light colour before each
    // mode draws.
    DrawSquareColor({0.0f, 0.0f, 160.0f, 144.0f}, light[0], light[1], light[2], 255, false, 0.0f);
    switch (mode) {
    case kModeIntro:
        logo.Render(0, 0, 0.0);
        break;
    case kModeCredits:
        RenderCredits();
        break;
    case kModeMenu:
    case kModeOptions:
        RenderMenu();
        break;
    default:
        break;
    }
}

void Title::RenderCredits() {
    DrawSquareColor({0.0f, 0.0f, 160.0f, 144.0f}, 0, 0, 0, 255, false, 0.0f);
    // The font is null until Begin runs.
    if (!font)
        return;
    for (int block = 0; block < 3; ++block)
        font->RenderText(std::string(kCredits[block][0]) + "\n\n" + kCredits[block][1], kCreditsX,
                         kCreditsY[block], 255);
}

void Title::RenderMenu() {
    background.Render(0, 0, 0.0);
    if (!font)
        return;
    const char* const* keys = EntryKeys(mode);
    const int* textY = mode == kModeOptions ? kOptionsTextY : kMenuTextY;
    int halves[kEntries] = {};
    for (int entry = 0; entry < kEntries; ++entry) {
        const std::string text = GetLocaleText(keys[entry]);
        const GenericPoint<float> size = font->GetSizes(text);
        font->RenderCentered(text, 80, textY[entry], 255, 1);
        // The text is centred on x 80, so it starts at 80 - half. A width of 40 gives a zone from
        // x 60 to 100, whose top is 5 above the text's y.
        halves[entry] = static_cast<int>(size.x) / 2;
        zones[entry] = {static_cast<float>(80 - halves[entry]), static_cast<float>(textY[entry] - kZoneBelowText),
                        size.x, size.y};
    }
    // The cursor sits 14 pixels left of the entry's text, at 66 - half, level with the top of its
    // zone.
    cursorSprite.Render(66 - halves[cursor], textY[cursor] - kZoneBelowText, 0.0);
}
