#pragma once
// The title screen, at the bottom of the state stack for the whole run: the
// studio logo, then the title picture with the main menu (play, options,
// credits, quit), the options submenu that opens the three option screens,
// and the credits. Play is the scripts' business: the title calls the Lua
// function "callBeginSaveSelect", and the level the scripts start goes on
// top of the title.
#include <cstdint>
#include <memory>

#include "engine/audio/Sound.h"
#include "engine/core/GenericState.h"
#include "engine/image/Sprite.h"
#include "engine/math/GenericRect.h"
#include "engine/text/CustomFont.h"

class Title : public State {
public:
    enum Mode : int32_t { kModeIntro = 0, kModeMenu = 2, kModeCredits = 4, kModeOptions = 5 };
    static constexpr int32_t kEntries = 4;
    static constexpr float kIntroTime = 25.0f;
    static constexpr const char* kLogo = "kestrun:qzlogo.png";
    static constexpr const char* kBackground = "kestrun:title.png";
    static constexpr const char* kMusic = "bgmusic:theme.ogg";
    static constexpr int kMusicChannel = 1;
    // The tops of the entries' texts and of their zones and the cursor, per
    // mode (main menu, options submenu).
    static constexpr int kMenuTextY[kEntries] = {86, 94, 102, 111};
    static constexpr int kOptionsTextY[kEntries] = {86, 94, 102, 121};
    static constexpr int kZoneBelowText = 5;
    // The credits' three blocks: heading, empty line, name.
    static constexpr int kCreditsX = 28;
    static constexpr int kCreditsY[3] = {26, 62, 99};

    Title();
    // The music stops and the pictures go with the title.
    ~Title() override;
    void Update(float dt) override;
    void Render() override;
    void Begin() override;
    void Finish() override {}
    // After a level the main menu shows again with the cursor on play; after
    // an option screen the options submenu stays. The palette is reloaded.
    void Resume(GenericState* popped) override;

    int32_t GetMode() const { return mode; }
    int32_t GetCursor() const { return cursor; }
    const GenericRect<float>& GetZone(int entry) const { return zones[entry]; }
    Sound* GetMusic() const { return music.get(); }
    // The locale keys of the entries of a mode's menu.
    static const char* const* EntryKeys(int32_t mode);

private:
    void UpdateMainMenu();
    void UpdateOptionsMenu();
    // Up and down move the cursor round the four entries.
    void MoveCursor();
    // Whether the left button went down inside any entry's zone.
    bool ClickedInZone() const;
    void ConfirmMainEntry();
    void ConfirmOptionsEntry();
    // Marks the title closing and saves the settings.
    void Close();
    void RenderMenu();
    void RenderCredits();

    Sprite logo;
    Sprite background;
    Sprite cursorSprite;
    std::unique_ptr<CustomFont> font;
    std::unique_ptr<Sound> music;
    int32_t mode = kModeIntro;
    float introTimer = 0.0f;
    int32_t cursor = 0;
    int32_t skipCounter = 0;
    GenericRect<float> zones[kEntries] = {};
};
