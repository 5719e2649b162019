/*
 * Tests PreloadSoundFile and PreloadSoundStream on WAV and Ogg bytes generated by the fixtures, on
 * package entries, on missing files and with audio off, and also tests CheckALError's report.
 * LoadBytes writes the bytes to disk and captures standard output around one load, so each case
 * can check both the returned record and the exact line it printed. Every test except the
 * sound-off one builds an EngineHarness with kStartAudio first, so an OpenAL context exists to
 * receive the buffers. BufferInt then reads back from OpenAL how many bytes the loader actually
 * uploaded.
 */
#include <gtest/gtest.h>

#include "engine/audio/SoundLoader.h"
#include "engine/core/StartFlags.h"
#include "engine/io/ResourceManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

using tarn::test::MakeOgg;
using tarn::test::MakeWav;
using tarn::test::WavOptions;

namespace {
// Loads the bytes from a plain file and reports the record and the log.
struct Loaded {
    // Owns the record PreloadSoundFile returns; it stays null when the load is refused.
    std::unique_ptr<SoundBuffer> record;
    std::string log;
};

// Capture has to start before the load, or its error lines would go to the console and not into
// log. The default name ends in neither .wav nor .ogg, which fits loading that goes by content.
Loaded LoadBytes(const std::vector<uint8_t>& bytes, const std::string& name = "s.snd") {
    tarn::test::WriteFile(name, bytes);
    testing::internal::CaptureStdout();
    Loaded loaded;
    loaded.record.reset(PreloadSoundFile(name));
    loaded.log = testing::internal::GetCapturedStdout();
    return loaded;
}

// value starts at 0, so a query that writes nothing reads back as 0.
ALint BufferInt(ALuint buffer, ALenum what) {
    ALint value = 0;
    alGetBufferi(buffer, what, &value);
    return value;
}
}  // namespace

// Each row builds one WAV variant from the default fixture options. Accepted rows check format,
// rate and uploaded size; refused rows check the line that was printed.
TEST(SoundLoader, WavTable) {
    tarn::test::EngineHarness engine(kStartAudio);
    struct Case {
        const char* what;
        WavOptions options;
        // The AL format constants in the table are all nonzero, so 0 can mark a case that must
        // load nothing.
        int format;           // 0: no record
        const char* logged;   // a line the load prints, or ""
    };
    WavOptions mono8;
    mono8.bits = 8;
    WavOptions stereo16;
    stereo16.channels = 2;
    WavOptions fmt18;
    fmt18.fmtSize = 18;
    WavOptions fmt20;
    fmt20.fmtSize = 20;
    WavOptions listChunk;
    listChunk.chunkBeforeData = true;
    WavOptions truncated;
    // Claims far more sample bytes than the file holds, so reading the data has to fail.
    truncated.claimedDataSize = 1 << 30;
    WavOptions threeChannels;
    threeChannels.channels = 3;
    // An 18-byte fmt chunk still loads, but a 20-byte one and an extra chunk before data are both
    // refused as a bad data header.
    const Case cases[] = {
        {"mono 16", WavOptions{}, AL_FORMAT_MONO16, ""},
        {"mono 8", mono8, AL_FORMAT_MONO8, ""},
        {"stereo 16", stereo16, AL_FORMAT_STEREO16, ""},
        {"fmt of 18 bytes", fmt18, AL_FORMAT_MONO16, ""},
        {"longer fmt", fmt20, 0, "Error: Invalid data header\n"},
        {"chunk before data", listChunk, 0, "Error: Invalid data header\n"},
        {"data size past the end", truncated, 0, "Error: error loading WAVE data into struct!\n"},
        {"three channels", threeChannels, 0, "Error: Unsupported channel count or sample size\n"},
    };
    for (const Case& c : cases) {
        Loaded loaded = LoadBytes(MakeWav(c.options));
        if (c.format == 0) {
            EXPECT_FALSE(loaded.record) << c.what;
        } else {
            ASSERT_TRUE(loaded.record) << c.what << ": " << loaded.log;
            EXPECT_EQ(loaded.record->format, c.format) << c.what;
            // 22050 Hz is the fixtures' default rate, so every accepted row expects it.
            EXPECT_EQ(loaded.record->frequency, 22050) << c.what;
            EXPECT_NE(loaded.record->buffer, 0u) << c.what;
            // OpenAL holds the samples: 100 frames of the given size.
            EXPECT_EQ(BufferInt(loaded.record->buffer, AL_SIZE),
                      100 * c.options.channels * c.options.bits / 8) << c.what;
        }
        // An empty logged string means the row checks no log line.
        if (*c.logged) {
            EXPECT_NE(loaded.log.find(c.logged), std::string::npos) << c.what << ": " << loaded.log;
        }
    }
    // A header that does not start with RIFF is refused before any chunk is read.
    EXPECT_NE(LoadBytes({'R', 'I', 'F', 'X', 0, 0, 0, 0}).log.find("Error: Invalid RIFF or WAVE Header"),
              std::string::npos);
}

// Ogg data is recognised by its bytes, even under a .wav name.
TEST(SoundLoader, OggIsSniffedAndDecoded) {
    tarn::test::EngineHarness engine(kStartAudio);
    for (int channels : {1, 2}) {
        // Named like a WAV: the bytes decide.
        Loaded loaded = LoadBytes(MakeOgg(channels, 22050, 0.25f), "tone.wav");
        ASSERT_TRUE(loaded.record) << loaded.log;
        EXPECT_EQ(loaded.record->format, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16);
        EXPECT_EQ(loaded.record->frequency, 22050);
        // 0.25 s at 22050 Hz is 5512 frames of 2 bytes per channel: 11024 bytes in mono, 22048 in
        // stereo. The 4096-byte slack lets the decoder deliver a little less than that.
        EXPECT_GT(BufferInt(loaded.record->buffer, AL_SIZE), 22050 / 4 * 2 * channels - 4096);
    }
    // The Ogg magic followed by junk is sniffed as Ogg, but the decoder cannot open it.
    EXPECT_NE(LoadBytes({'O', 'g', 'g', 'S', 1, 2, 3}).log.find("Error opening rw for decoding...\n"),
              std::string::npos);
    // Three channels would play as scrambled stereo.
    Loaded surround = LoadBytes(MakeOgg(3, 22050, 0.1f));
    EXPECT_FALSE(surround.record);
    EXPECT_NE(surround.log.find("Error: Unsupported channel count or sample size\n"), std::string::npos)
        << surround.log;
}

// Entries of a package loaded under the prefix "sound" are named "sound:<entry>". The two kinds of
// missing file print different messages, and a null stream prints a third.
TEST(SoundLoader, PackagesAndMissingFiles) {
    tarn::test::EngineHarness engine(kStartAudio);
    kelp::PackageWriter writer;
    writer.Add("boom.wav", MakeWav(WavOptions{}));
    writer.Add("music.ogg", MakeOgg(2, 11025, 0.2f));
    tarn::test::WriteFile("snd.kelp", writer.Build());
    ASSERT_TRUE(ResourceManager::GetInstance().Load("snd.kelp", "sound"));
    std::unique_ptr<SoundBuffer> wav(PreloadSoundFile("sound:boom.wav"));
    std::unique_ptr<SoundBuffer> ogg(PreloadSoundFile("sound:music.ogg"));
    EXPECT_TRUE(wav && ogg);
    testing::internal::CaptureStdout();
    EXPECT_EQ(PreloadSoundFile("sound:none.wav"), nullptr);
    EXPECT_EQ(PreloadSoundFile("none.wav"), nullptr);
    EXPECT_EQ(PreloadSoundStream(nullptr, "named"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Cannot load sound:none.wav. file not found\nfailed to open file none.wav. file not found\n"
              "failed to open file named. no file found\n");
}

// Without kStartAudio, loads return null before the file is even opened, so even a missing file
// prints nothing.
TEST(SoundLoader, NothingIsReadWithSoundOff) {
    tarn::test::EngineHarness engine(0);
    tarn::test::WriteFile("s.wav", MakeWav(WavOptions{}));
    testing::internal::CaptureStdout();
    EXPECT_EQ(PreloadSoundFile("s.wav"), nullptr);
    EXPECT_EQ(PreloadSoundFile("none.wav"), nullptr);  // not even looked for
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A query on a source name that does not exist leaves an OpenAL error pending. CheckALError prints
// it with its tag, and the second call prints nothing because the error has already been reported.
TEST(SoundLoader, CheckALErrorNamesTheError) {
    tarn::test::EngineHarness engine(kStartAudio);
    alGetSourcei(987654, AL_SOURCE_STATE, nullptr);  // an invalid name
    testing::internal::CaptureStdout();
    CheckALError("probe");
    CheckALError("clean");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[AL ERROR] Invalid name [probe]\n");
}
