#pragma once
#include <memory>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/core/GenericState.h"
#include "objects/pool/StateObjects.h"
#include "engine/image/Animation.h"
#include "engine/image/Sprite.h"
#include "engine/text/CustomFont.h"
#include "engine/text/Text.h"

// A test scene of the engine's services at work together: a test card
// in the palette's four grey levels with the hero walking across it, a
// recoloured twin standing by, a coin spinning, a health pickup beating and
// a panel with a line of TrueType text over a line of the bitmap font, to a
// tune that fades in; a blip sounds and a small explosion goes off each time
// the hero wraps around.
class DemoScene : public State {
public:
    // The pickup's pool and the particles, as a level has them.
    DemoScene();
    ~DemoScene() override;
    void Update(float dt) override;
    void Render() override;
    // Installs the demo palette unless a palette program is in place, sets
    // the window icon and loads the pictures.
    void Begin() override;
    void Finish() override {}

    // Where the twin stands and the coin spins (logical pixels; the coin is
    // drawn at twice its size).
    static constexpr int kTwinX = 24;
    static constexpr int kTwinY = 88;
    static constexpr int kCoinX = 128;
    static constexpr int kCoinY = 20;
    // Where the pickup stands, and where the hero's explosion goes off.
    static constexpr int kPickupX = 72;
    static constexpr int kPickupY = 88;
    static constexpr int kExplosionX = 144;
    static constexpr int kExplosionY = 64;
    // The light panel and the two lines of text on it; the bands stay bare
    // down to row 110.
    static constexpr int kPanelX = 44;
    static constexpr int kPanelY = 111;
    static constexpr int kPanelW = 112;
    static constexpr int kPanelH = 18;
    static constexpr int kTitleX = 48;
    static constexpr int kTitleY = 111;
    static constexpr int kFontLineX = 48;
    static constexpr int kFontLineY = 123;
    static constexpr const char* kTitle = "Tarn engine";
    static constexpr const char* kFontLine = "BITMAP FONT: 100%; OK!";
    // The twin's colours: every grey level moved to another.
    static ColorReplacer TwinColors();

    // The game carries effects on channel 0 and music on channel 1.
    static constexpr int kEffectsChannel = 0;
    static constexpr int kMusicChannel = 1;
    static constexpr const char* kTune = "bgmusic:theme.ogg";
    static constexpr const char* kWrapSound = "sound:blip.wav";
    const Sound& GetMusic() const { return music; }
    // The pickup's pool and the particles.
    StateObjects& objects = ObjectsOf(*this);

private:
    float position = 0.0f;
    Sprite hero;
    Sprite twin;
    Sprite coinSheet;
    Animation coin;
    Sound music;
    Text title;
    std::unique_ptr<CustomFont> font;
    // The twin's texture has the hero's path as key: it needs a cache of
    // its own.
    AssetMannager twinAssets;
};

// Until the game's start-up hook installs its palette, the demo's own
// palette program from the engine package recolours the picture. False (and
// the picture stays grey) when the program cannot be built.
bool InstallDemoPalette();
