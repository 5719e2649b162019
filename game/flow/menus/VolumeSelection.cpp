/*
 * A sound options screen whose two bars move the music and effects channel volumes in eleven
 * levels (0 to 10), above a row that closes the screen. Each Update feeds input to an unlock
 * sequence; once that is entered, two rows appear that play any file of the music or effect
 * package. Update moves the cursor, changes levels or test files, pushes changed levels to the
 * channels and rebuilds the text lines that Render draws. The channel gains are the record of the
 * volumes: the constructor reads its levels from them, and the destructor saves them to the
 * settings file.
 */
#include "game/flow/menus/VolumeSelection.h"

#include <algorithm>

#include "engine/image/ColorReplacer.h"
#include "engine/input/Controls.h"
#include "engine/io/ResourceManager.h"
#include "game/flow/GameSettings.h"
#include "game/world/GameWideState.h"
#include "game/flow/Locale.h"
#include "game/world/Palette.h"
#include "game/flow/menus/MenuCommon.h"
#include "game/flow/menus/TitleMusic.h"

namespace {
// Played once, when the confirm completes the unlock sequence.
constexpr const char* kUnlockSound = "sound:fanfarra.ogg";
// Played at the new effects volume when it changes.
constexpr const char* kSampleSound = "sound:yay1.wav";
// The x that every line of text is centred on.
constexpr int kCentreX = 80;

// The actions the sequence is entered with, in the order they are tried.
constexpr int32_t kSequenceActions[] = {kActionSelect, kActionX, kActionA, kActionRight,
                                        kActionLeft,   kActionDown, kActionUp};

// One "|" per unit of the level, then one "'" per unit left up to 10. A
// channel set louder than 128 (the settings file may ask for up to 255)
// reads as a level past 10: its bar is all "|", one per unit, and nothing
// is left to fill.
std::string Bar(int32_t level) {
    const int32_t shown = std::max(level, 0);
    const int32_t left = std::max(VolumeSelection::kMaxLevel - shown, 0);
    // For example, level 3 gives " [|||''''''']", and level 12 gives twelve bars and no ticks.
    return " [" + std::string(static_cast<size_t>(shown), '|') + std::string(static_cast<size_t>(left), '\'') +
           "]";
}
}  // namespace

int VolumeSelection::ChannelVolume(int32_t level) {
    // The division truncates. If kMaxVolume is 128, level 3 gives 384 / 10 = 38.
    return level * Sound::kMaxVolume / kMaxLevel;
}

int32_t VolumeSelection::LevelOf(int volume) {
    // Adding kMaxVolume - 1 makes the division round up, so a level survives the round trip.
    // Volume 38 gives (380 + 127) / 128 = 3, and volume 39 already reads as level 4.
    return (volume * kMaxLevel + Sound::kMaxVolume - 1) / Sound::kMaxVolume;
}

// The 0.5 makes the cast round the gain-times-volume product to the nearest volume instead of
// down, before LevelOf turns it into a level.
int32_t VolumeSelection::ChannelLevel(int channel) {
    // The channel keeps volume / 128, a fraction that holds every volume
    // exactly.
    return LevelOf(static_cast<int>(Sound::GetChannelGain(channel) * static_cast<float>(Sound::kMaxVolume) + 0.5f));
}

VolumeSelection::VolumeSelection() {
    ColorReplacer scratch;
    LoadPalette(scratch, GameWide().palletName);
    font = menu::MakeFont(assetManager);
    // The bars start from the gains the channels hold now, not from the settings file.
    musicLevel = ChannelLevel(kMusicChannel);
    effectsLevel = ChannelLevel(kEffectsChannel);
    ResetUnlockSequence();
    for (SoundTest* test : {&music, &effects}) {
        // When the package is not mounted, files stays empty, and every test method then returns
        // at once.
        if (ResourceFile* package = ResourceManager::GetInstance().GetPackage(test->alias))
            test->files = package->ListFiles();
        OpenTest(*test);
    }
}

VolumeSelection::~VolumeSelection() {
    // The saved levels are read back from the channel gains, which Update set only from clamped
    // levels.
    GameSettings::SetInt("master0", ChannelLevel(kEffectsChannel));
    GameSettings::SetInt("master1", ChannelLevel(kMusicChannel));
    GameSettings::Save();
    // A test sound can only have been played once unlocked, because only then do the test rows
    // exist. Only then are the test sounds stopped and the title tune resumed.
    if (unlocked) {
        if (Sound* title = TitleMusic(); title && pausedTitleMusic)
            title->Resume();
        music.sound.Stop();
        effects.sound.Stop();
    }
    // The font was made from the asset manager, so it is released before that manager's assets are
    // erased.
    font.reset();
    // The test sounds' buffers and the font's sheet go with the screen.
    assetManager.Erase();
}

// Stored reversed, so back() is always the next expected action and each match pops it. Of the
// eleven entries, the confirm stands in for the last.
void VolumeSelection::ResetUnlockSequence() {
    // Entered from the back of the queue.
    unlockQueue.assign(kUnlockSequence.rbegin(), kUnlockSequence.rend());
}

bool VolumeSelection::CheckUnlockSequence() {
    // One entry left means ten inputs have matched. The confirm then completes the sequence in
    // place of that last entry.
    if (unlockQueue.size() == 1 && (Controls::IsPressed(kActionPause) || menu::KeyPressed(SDLK_RETURN))) {
        if (Sound* title = TitleMusic(); title && title->IsPlaying()) {
            title->Pause();
            pausedTitleMusic = true;
        }
        menu::PlaySound(kUnlockSound);
        // Refilled to eleven, so the more-than-two check on the close keys in Update holds again
        // once unlocked.
        ResetUnlockSequence();
        unlocked = true;
        // False makes Update skip the rest of this frame, so the completing confirm does nothing
        // else.
        return false;
    }
    // Only the first pressed action, in kSequenceActions order, counts in a frame; the early
    // return drops the rest.
    for (int32_t action : kSequenceActions) {
        if (!Controls::IsPressed(action))
            continue;
        // A wrong press restarts the queue and is not itself counted, even when it equals the
        // sequence's first action.
        if (!unlockQueue.empty() && unlockQueue.back() == action)
            unlockQueue.pop_back();
        else
            ResetUnlockSequence();
        // Its last element taken by its own action instead of the confirm,
        // the sequence starts over rather than waiting on nothing.
        if (unlockQueue.empty())
            ResetUnlockSequence();
        return true;
    }
    // No sequence action was pressed, so the queue stays as it is.
    return true;
}

void VolumeSelection::OpenTest(SoundTest& test) {
    if (test.files.empty())
        return;
    // Replaces the test's sound with the file at index, named by the package alias, a colon and
    // the file name.
    test.sound = assetManager.MakeSound(test.alias + ":" + test.files[test.index]);
    test.sound.SetClassType(test.channel);
}

void VolumeSelection::StepTest(SoundTest& test, int step) {
    if (test.files.empty())
        return;
    // One step either way; past either end the list starts over at the
    // other.
    const size_t last = test.files.size() - 1;
    // The index wraps at both ends. With three files, index 0 stepping -1 goes to 2, and index 2
    // stepping +1 goes to 0.
    if (step < 0)
        test.index = test.index == 0 ? last : test.index - 1;
    else
        test.index = test.index >= last ? 0 : test.index + 1;
    // The old file is stopped before its sound is replaced by the next one, which then plays.
    test.sound.Stop();
    OpenTest(test);
    test.sound.Play(false);
}

void VolumeSelection::ToggleTest(SoundTest& test) {
    if (test.files.empty())
        return;
    if (test.sound.IsPlaying())
        test.sound.Stop();
    else
        test.sound.Play(false);
}

void VolumeSelection::StepLeftRight(int step) {
    // A level may leave 0 to 10 here; Update clamps it once it sees the changed flag.
    if (cursor == 0) {
        musicLevel += step;
        musicChanged = true;
    } else if (cursor == 1) {
        effectsLevel += step;
        effectsChanged = true;
    } else if (!unlocked) {
        finished = true;
    } else if (cursor == 4) {
        finished = true;
    } else if (cursor == 2) {
        StepTest(music, step);
    } else if (cursor == 3) {
        StepTest(effects, step);
    }
}

void VolumeSelection::Update(float) {
    if (menu::CloseRequested()) {
        finished = true;
        return;
    }
    // While locked, every frame first feeds its input to the sequence, and on the completing frame
    // nothing else runs.
    if (!unlocked && !CheckUnlockSequence())
        return;
    musicChanged = false;
    effectsChanged = false;
    const bool attack = Controls::IsPressed(kActionX);
    // The close keys are checked after CheckUnlockSequence popped this frame's input. While two or
    // fewer entries remain, the last sequence steps cannot close the screen.
    if ((menu::KeyPressed(SDLK_ESCAPE) || Controls::IsPressed(kActionSelect) || attack) && unlockQueue.size() > 2) {
        // Once unlocked, attack plays the tests instead.
        if (!unlocked || !attack)
            finished = true;
    }
    // The close row is always rows - 1: row 2 when locked, and row 4 after the two test rows.
    const int32_t rows = unlocked ? 5 : 3;
    if (Controls::IsPressed(kActionDown) || menu::KeyPressed(SDLK_DOWN))
        ++cursor;
    if (Controls::IsPressed(kActionUp) || menu::KeyPressed(SDLK_UP))
        --cursor;
    // Down from the close row returns to 0, and up from 0 goes to the close row.
    if (cursor >= rows)
        cursor = 0;
    else if (cursor < 0)
        cursor = rows - 1;
    const bool confirm = menu::ConfirmPressed();
    if (unlocked && (attack || confirm)) {
        if (cursor == 2)
            ToggleTest(music);
        else if (cursor == 3)
            ToggleTest(effects);
    }
    if (Controls::IsPressed(kActionLeft) || menu::KeyPressed(SDLK_LEFT))
        StepLeftRight(-1);
    if (Controls::IsPressed(kActionRight) || menu::KeyPressed(SDLK_RIGHT))
        StepLeftRight(1);
    // Confirm on any row but close sets effectsChanged. The effects level is then applied again
    // and, while locked, the sample plays at it.
    if (confirm) {
        if (!unlocked)
            menu::PlaySound(menu::kConfirmSound);
        if (cursor == rows - 1)
            finished = true;
        else
            effectsChanged = true;
    }
    if (effectsChanged) {
        effectsLevel = std::clamp(effectsLevel, 0, kMaxLevel);
        Sound::SetChannelVolume(static_cast<uint8_t>(ChannelVolume(effectsLevel)), kEffectsChannel);
        // No sample plays on the first update, even if a confirm set the flag, and none plays once
        // unlocked.
        if (!firstUpdate && !unlocked)
            menu::PlaySound(kSampleSound);
    }
    if (musicChanged) {
        musicLevel = std::clamp(musicLevel, 0, kMaxLevel);
        Sound::SetChannelVolume(static_cast<uint8_t>(ChannelVolume(musicLevel)), kMusicChannel);
    }
    // Rebuilt every frame, so the bars, the cursor markers and the test file names follow this
    // frame's changes.
    RebuildLines();
    firstUpdate = false;
}

void VolumeSelection::RebuildLines() {
    const auto marker = [this](int32_t row, const char* selected, const char* other) {
        return std::string(cursor == row ? selected : other);
    };
    const std::string close = GetLocaleText("options-close");
    // Rows the current layout does not use stay empty, and Render skips them.
    lines.fill(std::string());
    lines[0] = marker(0, "> ", "<  ") + GetLocaleText("options-music") + Bar(musicLevel);
    lines[1] = marker(1, "> ", "<  ") + GetLocaleText("options-sfx") + Bar(effectsLevel);
    if (!unlocked) {
        lines[2] = marker(2, "> [", "<  [") + close + "]";
        return;
    }
    lines[2] = marker(2, "> bgm [ ", "<  bgm [ ") + music.Current() + " ]";
    lines[3] = marker(3, "> sfx [ ", "<  sfx [ ") + effects.Current() + " ]";
    lines[4] = marker(4, "> [", "<  [") + close + "]";
}

void VolumeSelection::Render() {
    if (unlocked)
        font->RenderCentered(GetLocaleText("options-soundtest"), kCentreX, 14, 255, 1);
    else
        font->RenderCentered(GetLocaleText("options-sound"), kCentreX, 16, 255, 1);
    for (int k = 0; k < kLines; ++k) {
        if (lines[static_cast<size_t>(k)].empty())
            continue;
        // Locked rows sit at 32, 64 and 96. Unlocked rows sit 24 apart from 24, which puts the
        // close row (k = 4) at 120.
        const int y = unlocked ? 24 + 24 * k : 32 + 32 * k;
        font->RenderCentered(lines[static_cast<size_t>(k)], kCentreX, y, 255, 1);
    }
}
