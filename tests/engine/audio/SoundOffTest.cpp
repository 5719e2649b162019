// With audio switched off every sound call is harmless: no OpenAL call is
// made (there may be no context), nothing loads, and the answers say so.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/Sound.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/StartFlags.h"
#include "tests/engine/audio/SoundTestSupport.h"
#include "tests/support/EngineHarness.h"

using namespace tarn::test;

namespace {
// Every operation once. Failures are reported after the log is read back:
// gtest writes them to the captured standard output.
void ExerciseEverything() {
    Sound sound("long.wav", 1);
    EXPECT_FALSE(sound.IsOpen());
    EXPECT_FALSE(sound.Open("long.wav"));
    EXPECT_FALSE(sound.Play(true));
    sound.PrePlay();
    sound.Pause();
    sound.Resume();
    sound.Toggle();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_FALSE(sound.IsPaused());
    sound.SetVolume(64);
    EXPECT_EQ(sound.GetVolume(), 64);
    sound.SetVolume(-1);
    EXPECT_EQ(sound.GetVolume(), 64);
    sound.SetPitch(2.0f);
    EXPECT_FLOAT_EQ(sound.GetPitch(), 2.0f);
    sound.SetRepeat(true);
    sound.SetOffset(1.0f);
    EXPECT_FLOAT_EQ(sound.GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(sound.GetDuration(), -1.0f);
    sound.SetClassType(5);
    EXPECT_EQ(sound.GetClassType(), 5);
    EXPECT_FALSE(sound.FadeOut(1.0f, 0.0f));
    EXPECT_FALSE(sound.FadeIn(1.0f, 128.0f, true));
    sound.Stop();
    sound.Kill();

    EXPECT_TRUE(Sound::SetChannelVolume(64, 3));
    EXPECT_FLOAT_EQ(Sound::GetChannelGain(3), 0.5f);
    EXPECT_TRUE(Sound::SetChannelVolume(32, -1));
    EXPECT_EQ(Sound::PlayOnce("long.wav", true, 128, 0, {}), -1);
    EXPECT_EQ(Sound::PlayOnce("long.wav", false, 128, 0, {}), -1);
    EXPECT_EQ(Sound::PlayOncePitched("long.wav", 1.0f, 128, 0, {}), -1);
    Sound::UpdateFades(0.2f);
    EXPECT_TRUE(Sound::GetFades().empty());
    Sound::ClearFades();

    AssetMannager assets;
    EXPECT_FALSE(assets.MakeSound("long.wav").IsOpen());
    for (const AssetMannager* manager : {&assets, &AssetMannager::GetGlobal()})
        for (const auto& [key, handle] : manager->GetSounds())
            EXPECT_EQ(RecordOf(handle), nullptr) << key;
}

// Runs the calls with standard output captured and answers what they logged.
std::string CapturedRun(void (*calls)()) {
    testing::internal::CaptureStdout();
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        calls();
    }
    const std::string out = testing::internal::GetCapturedStdout();
    for (int i = 0; i < failures.size(); ++i)
        ADD_FAILURE_AT(failures.GetTestPartResult(i).file_name(), failures.GetTestPartResult(i).line_number())
            << failures.GetTestPartResult(i).message();
    return out;
}
}  // namespace

TEST(SoundOff, EveryCallIsSafeWithTheEngineStartedWithoutAudio) {
    EngineHarness engine(kStartSDL);
    ASSERT_FALSE(ConfigManager::GetInstance().IsSoundAvailable());
    WriteLongWav("long.wav", 1);
    const std::string out = CapturedRun(ExerciseEverything);
    EXPECT_EQ(out.find("AL ERROR"), std::string::npos) << out;
    EXPECT_EQ(out.find("No buffer loaded"), std::string::npos) << out;
}

TEST(SoundOff, EveryCallIsSafeBeforeTheEngineStarts) {
    WriteLongWav("long.wav", 1);
    const std::string out = CapturedRun(ExerciseEverything);
    EXPECT_EQ(out.find("AL ERROR"), std::string::npos) << out;
}

TEST(SoundOff, NoDeviceTurnsSoundOffAndEveryCallStaysQuiet) {
    // A driver list naming no real driver: the device cannot be opened. On
    // the real clock: the fixed one mixes on a device that needs no driver.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    testing::internal::CaptureStdout();
    EngineHarness engine(kStartAudio, 0);
    const std::string startup = testing::internal::GetCapturedStdout();
    EXPECT_NE(startup.find("Opening audio\nCannot start audio\n"), std::string::npos) << startup;
    ASSERT_FALSE(ConfigManager::GetInstance().IsSoundAvailable());

    WriteLongWav("long.wav", 1);
    // Not a line from any call: each takes the path of sound not available.
    EXPECT_EQ(CapturedRun(ExerciseEverything), "");
    EXPECT_EQ(CapturedRun(ExerciseEverything), "");
}
