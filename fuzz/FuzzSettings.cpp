// The settings file "conf.dat" of any bytes: what it loads fits the file's
// records and comes back the same after a save and a load.
#include "fuzz/FuzzHarness.h"
#include "game/flow/GameSettings.h"

int FuzzSettings(const uint8_t* data, size_t size) {
    using namespace tarn::settings;
    tarn::fuzz::WriteInput(kFileName, data, size);
    GameSettings::Clear();
    tarn::fuzz::Check(GameSettings::Load(), "a settings file that exists is loaded");
    const GameSettings::IntTable ints = GameSettings::Ints();
    GameSettings::TextTable texts;
    for (const auto& [name, text] : GameSettings::Texts()) {
        tarn::fuzz::Check(name.size() <= kMaxNameLength && text.size() <= kMaxTextLength, "records fit the file");
        // Empty texts are not written back.
        if (!text.empty())
            texts[name] = text;
    }
    for (const auto& entry : ints)
        tarn::fuzz::Check(entry.first.size() <= kMaxNameLength, "names fit the file");
    tarn::fuzz::Check(GameSettings::Save(), "the settings are saved");
    GameSettings::Clear();
    tarn::fuzz::Check(GameSettings::Load(), "the saved settings are loaded");
    tarn::fuzz::Check(GameSettings::Ints() == ints, "numbers come back as they were saved");
    tarn::fuzz::Check(GameSettings::Texts() == texts, "texts come back as they were saved");
    GameSettings::Clear();
    return 0;
}

TARN_FUZZ_HARNESS("settings", FuzzSettings)
