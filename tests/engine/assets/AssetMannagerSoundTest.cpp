// The sound half of the asset manager: buffers cached by path, retried
// after a failed load, released by Erase while holders keep empty slots.
#include <gtest/gtest.h>

#include <AL/al.h>

#include "engine/assets/AssetMannager.h"
#include "engine/audio/SoundLoader.h"
#include "engine/core/StartFlags.h"
#include "engine/log/Format.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFiles.h"

using tarn::test::WavOptions;

TEST(AssetMannagerSound, BuffersAreSharedPerManagerAndRetried) {
    tarn::test::EngineHarness engine(kStartAudio);
    tarn::test::WriteFile("beep.wav", tarn::test::MakeWav(WavOptions()));
    AssetMannager assets;
    AssetMannager other;
    // Logging is on only for assets, so the captured output should hold alloc lines from it alone.
    assets.SetLogging(true);
    testing::internal::CaptureStdout();
    const SoundHandle first = assets.makeSound("beep.wav");
    const SoundHandle again = assets.makeSound("beep.wav");
    // The other manager keeps a cache of its own, so the same path gets a different OpenAL buffer
    // there.
    const SoundHandle elsewhere = other.makeSound("beep.wav");
    // late.wav does not exist yet; writing it and asking again shows the failure is retried, not
    // cached.
    EXPECT_EQ(assets.makeSound("late.wav"), nullptr);
    tarn::test::WriteFile("late.wav", tarn::test::MakeWav(WavOptions()));
    const SoundHandle late = assets.makeSound("late.wav");
    const std::string out = testing::internal::GetCapturedStdout();

    ASSERT_NE(RecordOf(first), nullptr);
    EXPECT_NE(RecordOf(first)->buffer, 0u);
    EXPECT_EQ(again, first);
    ASSERT_NE(RecordOf(elsewhere), nullptr);
    EXPECT_NE(RecordOf(elsewhere)->buffer, RecordOf(first)->buffer);
    EXPECT_NE(RecordOf(late), nullptr);
    // Two entries, beep.wav and late.wav: the repeated beep.wav request added none.
    EXPECT_EQ(assets.GetSounds().size(), 2u);
    // One line per buffer made, in this manager only.
    const std::string line = "[AssetMannager::makeSound] Lets alloc [%s] in %d\n";
    EXPECT_NE(out.find(Format(line.c_str(), "beep.wav", assets.GetId())), std::string::npos) << out;
    EXPECT_NE(out.find(Format(line.c_str(), "late.wav", assets.GetId())), std::string::npos) << out;
    // find and rfind meet only when the text occurs once, so the second beep.wav request allocated
    // nothing.
    EXPECT_EQ(out.find("Lets alloc [beep.wav]"), out.rfind("Lets alloc [beep.wav]")) << out;
    EXPECT_EQ(out.find(Format("in %d", other.GetId())), std::string::npos) << out;
}

TEST(AssetMannagerSound, EraseDeletesBuffersAndLeavesHoldersEmptySlots) {
    tarn::test::EngineHarness engine(kStartAudio);
    tarn::test::WriteFile("beep.wav", tarn::test::MakeWav(WavOptions()));
    AssetMannager assets;
    const SoundHandle held = assets.makeSound("beep.wav");
    ASSERT_NE(RecordOf(held), nullptr);
    const ALuint buffer = RecordOf(held)->buffer;
    EXPECT_EQ(alIsBuffer(buffer), AL_TRUE);

    testing::internal::CaptureStdout();
    assets.Erase();
    assets.Erase();  // nothing left to free
    // Neither Erase writes anything to stdout.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(alIsBuffer(buffer), AL_FALSE);
    EXPECT_TRUE(assets.GetSounds().empty());
    ASSERT_NE(held, nullptr);
    // The handle stays non-null while its record is gone, so a holder sees an empty slot.
    EXPECT_EQ(RecordOf(held), nullptr);

    // Loaded anew afterwards.
    const SoundHandle fresh = assets.makeSound("beep.wav");
    ASSERT_NE(RecordOf(fresh), nullptr);
    // The reload gives a new handle rather than refilling the emptied one.
    EXPECT_NE(fresh, held);
}

TEST(AssetMannagerSound, NothingLoadsWithoutSound) {
    tarn::test::EngineHarness engine(kStartSDL);
    tarn::test::WriteFile("beep.wav", tarn::test::MakeWav(WavOptions()));
    AssetMannager assets;
    // With only SDL started and no audio, makeSound returns null even for a file that exists.
    EXPECT_EQ(assets.makeSound("beep.wav"), nullptr);
    assets.Erase();
    EXPECT_TRUE(assets.GetSounds().empty());
}
