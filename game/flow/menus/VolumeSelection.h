#pragma once
// The sound options: bars for the music and effect volumes over the
// volume channels, and a row to go back. A sequence of inputs entered here
// unlocks a sound test that plays any file of the music and effect
// packages. Closing stores both volumes and writes the settings file.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Sound.h"
#include "engine/core/GenericState.h"
#include "engine/text/CustomFont.h"

class VolumeSelection : public State {
public:
    static constexpr int kEffectsChannel = 0;
    static constexpr int kMusicChannel = 1;
    static constexpr int32_t kMaxLevel = 10;
    // The actions that unlock the sound test, in the order they are
    // entered; the confirm (pause or Return) then takes the place of the
    // last one: up, up, down, down, left, right, left, right, attack, jump.
    static constexpr std::array<int32_t, 11> kUnlockSequence = {0, 0, 1, 1, 2, 3, 2, 3, 5, 4, 4};
    static constexpr int kLines = 10;

    VolumeSelection();
    // Stores both volumes and saves; after a sound test, stops it and lets
    // the title music go on.
    ~VolumeSelection() override;
    void Update(float dt) override;
    void Render() override;
    void Begin() override {}
    void Finish() override {}

    // Fills the queue of expected inputs again from the start.
    void ResetUnlockSequence();
    // False when the sequence was completed in this update.
    bool CheckUnlockSequence();

    // A level 0 to 10 as a channel volume 0 to 128 (level × 12.8, cut), and
    // back (volume / 12.8, rounded up).
    static int ChannelVolume(int32_t level);
    static int32_t LevelOf(int volume);
    // The level a channel is at now.
    static int32_t ChannelLevel(int channel);

    const std::string& GetLine(int k) const { return lines[static_cast<size_t>(k)]; }
    bool IsUnlocked() const { return unlocked; }
    int32_t GetCursor() const { return cursor; }
    size_t InputsExpected() const { return unlockQueue.size(); }
    const std::vector<std::string>& GetMusicFiles() const { return music.files; }
    const std::vector<std::string>& GetEffectFiles() const { return effects.files; }
    Sound& GetMusicTest() { return music.sound; }
    Sound& GetEffectTest() { return effects.sound; }

private:
    // One of the two tests: its package's files, the current one and the
    // sound that plays it.
    struct SoundTest {
        std::string alias;
        int channel = 0;
        // Empty when the package is not mounted or holds nothing.
        std::vector<std::string> files;
        size_t index = 0;
        Sound sound;
        // The current file's name, empty when there is none.
        std::string Current() const { return files.empty() ? std::string() : files[index]; }
    };
    // The test's current file, from this screen's own asset manager.
    void OpenTest(SoundTest& test);
    void StepTest(SoundTest& test, int step);
    static void ToggleTest(SoundTest& test);
    void StepLeftRight(int step);
    void RebuildLines();

    std::unique_ptr<CustomFont> font;
    int32_t musicLevel = 0;
    int32_t effectsLevel = 0;
    bool firstUpdate = true;
    int32_t cursor = 0;
    bool unlocked = false;
    // The sound test paused the title's tune (it may have been waiting for
    // a level already): only then does leaving let it go on.
    bool pausedTitleMusic = false;
    std::deque<int32_t> unlockQueue;
    std::array<std::string, kLines> lines;
    bool musicChanged = false;
    bool effectsChanged = false;
    SoundTest music{"bgmusic", kMusicChannel, {}, 0, {}};
    SoundTest effects{"sound", kEffectsChannel, {}, 0, {}};
};
