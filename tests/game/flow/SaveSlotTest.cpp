// Save slots: the 90-byte slot file, files that are no save, writes that never
// leave half a slot behind, killing a slot, the finished-game marker and the
// level's progress save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>

#include "engine/io/BasePath.h"
#include "game/world/GameWideState.h"
#include "game/flow/ReplacingFileWriter.h"
#include "game/flow/SaveSlot.h"
#include "tests/support/TestFiles.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Player 2, 5 lives, saved values [1] 3 723 456 ms, [2] 1 and [15] -7,
// difficulty 2, levels 0, 2 and 9 completed.
const Bytes kGolden = {
    't', 'a', 'r', 'n', 's', '<', '3', 0,  // marker
    0x02, 0x00, 0x00, 0x00,                // player id
    0x05, 0x00,                            // lives
    0x00, 0x00, 0x00, 0x00, 0xC0, 0xD0, 0x38, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF9, 0xFF, 0xFF, 0xFF,
    0x02, 0x00,                                        // difficulty
    0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01,  // level flags
};

void SetGoldenValues(GameWideState& state) {
    state.playerId = 2;
    state.lives = 5;
    std::fill(std::begin(state.savedStorage), std::end(state.savedStorage), 0);
    state.savedStorage[1] = 3723456;
    state.savedStorage[2] = 1;
    state.savedStorage[15] = -7;
    state.difficulty = 2;
    std::fill(std::begin(state.completionStatus), std::end(state.completionStatus), false);
    for (int level : {0, 2, 9})
        state.completionStatus[level] = true;
}

void ExpectGoldenValues(const GameWideState& state) {
    EXPECT_EQ(state.playerId, 2);
    EXPECT_EQ(state.lives, 5);
    EXPECT_EQ(state.savedStorage[1], 3723456);
    EXPECT_EQ(state.savedStorage[2], 1);
    EXPECT_EQ(state.savedStorage[15], -7);
    EXPECT_EQ(state.savedStorage[3], 0);
    EXPECT_EQ(state.difficulty, 2);
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(state.completionStatus[level], level == 0 || level == 2 || level == 9) << level;
}

Bytes FileBytes(const std::string& name) {
    const std::string text = tarn::test::ReadText(GetBasePath(name));
    return Bytes(text.begin(), text.end());
}

}  // namespace

TEST(SaveSlot, WritesAndReadsTheNinetyByteFile) {
    ASSERT_EQ(kGolden.size(), SaveSlot::kFileSize);
    GameWideState& state = GameWide();
    SetGoldenValues(state);
    // A fresh install has no "saves" folder yet.
    ASSERT_FALSE(fs::exists(GetBasePath("saves")));
    const std::string log = tarn::test::CapturedStdout([] { EXPECT_TRUE(SaveSlot::Write(2)); });
    EXPECT_NE(log.find("Saving save: saves/2.sv"), std::string::npos) << log;
    EXPECT_EQ(FileBytes("saves/2.sv"), kGolden);
    EXPECT_EQ(state.saveSlot, 2);
    EXPECT_EQ(SaveSlot::Encode(state), kGolden);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/2.sv.new")));

    // A golden slot written by someone else loads into every value; the
    // current slot stays.
    state = GameWideState();
    state.levelTimer = 12.0f;
    tarn::test::WriteFile("saves/7.sv", kGolden);
    EXPECT_TRUE(SaveSlot::IsValid(7));
    const std::string loadLog = tarn::test::CapturedStdout([] { EXPECT_TRUE(SaveSlot::Load(7)); });
    EXPECT_NE(loadLog.find("Loading save: saves/7.sv"), std::string::npos) << loadLog;
    ExpectGoldenValues(state);
    EXPECT_EQ(state.levelTimer, 0.0f);
    EXPECT_EQ(state.saveSlot, -1);
    // Not a lost hard game: the slot stays.
    EXPECT_EQ(FileBytes("saves/7.sv"), kGolden);
}

TEST(SaveSlot, FilesThatAreNoSaveDoNotLoad) {
    const Bytes cut(kGolden.begin(), kGolden.end() - 1);
    Bytes unterminated = kGolden;
    unterminated[7] = 'x';
    Bytes foreign(90, 'a');
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"killed", {'d', 'e', 'a', 'd'}}, {"short", cut}, {"no terminator", unterminated},
        {"foreign", foreign},             {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tarn::test::WriteFile("saves/1.sv", c.bytes);
        GameWideState& state = GameWide();
        state = GameWideState();
        EXPECT_FALSE(SaveSlot::IsValid(1));
        std::string log = tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Load(1)); });
        EXPECT_EQ(log, "Invalid save\n");
        EXPECT_EQ(state.lives, 6);
        EXPECT_EQ(state.playerId, 1);
        EXPECT_EQ(state.difficulty, 1);
    }
    const std::string missing = tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Load(8)); });
    EXPECT_NE(missing.find("The save saves/8.sv cannot be loaded"), std::string::npos) << missing;
    EXPECT_FALSE(SaveSlot::IsValid(8));
    // No slot: nothing to load, nothing said.
    EXPECT_EQ(tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Load(-1)); }), "");
    EXPECT_FALSE(SaveSlot::IsValid(-1));
}

// A save is its marker and its 90 bytes; whatever a longer file holds after
// them is not read.
TEST(SaveSlot, ALongerFileLoadsItsFirstNinetyBytes) {
    for (const size_t extra : {size_t{1}, size_t{4096}}) {
        SCOPED_TRACE(extra);
        Bytes longer = kGolden;
        longer.resize(kGolden.size() + extra, 0xAB);
        tarn::test::WriteFile("saves/1.sv", longer);
        GameWideState& state = GameWide();
        state = GameWideState();
        EXPECT_TRUE(SaveSlot::IsValid(1));
        ASSERT_TRUE(SaveSlot::Load(1));
        ExpectGoldenValues(state);
    }
}

// However a save is cut off, the slot keeps its last complete file.
TEST(SaveSlot, AnInterruptedWriteLeavesTheOldSlot) {
    GameWideState& state = GameWide();
    tarn::test::WriteFile("saves/4.sv", kGolden);

    // A kill after the temporary was begun: the slot reads as before, and the
    // next save replaces the leftover.
    tarn::test::WriteFile("saves/4.sv.new", Bytes(kGolden.begin(), kGolden.begin() + 20));
    EXPECT_TRUE(SaveSlot::IsValid(4));
    state = GameWideState();
    ASSERT_TRUE(SaveSlot::Load(4));
    ExpectGoldenValues(state);
    state.lives = 3;
    EXPECT_TRUE(SaveSlot::Write(4));
    EXPECT_EQ(FileBytes("saves/4.sv")[12], 3);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/4.sv.new")));

    // A writer that stops half-way never reaches the slot.
    tarn::test::WriteFile("saves/4.sv", kGolden);
    {
        ReplacingFileWriter abandoned;
        ASSERT_TRUE(abandoned.Open("saves/4.sv"));
        abandoned.Out().WriteString("tarns<3");
    }
    EXPECT_EQ(FileBytes("saves/4.sv"), kGolden);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/4.sv.new")));

    // A write that fails: logged, slot and values untouched.
    fs::create_directory(GetBasePath("saves/4.sv.new"));
    state.lives = -2;
    state.saveSlot = 1;
    const std::string log = tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Write(4)); });
    EXPECT_NE(log.find("The save saves/4.sv cannot be saved :C"), std::string::npos) << log;
    EXPECT_EQ(FileBytes("saves/4.sv"), kGolden);
    EXPECT_EQ(state.lives, -2);
    EXPECT_EQ(state.saveSlot, 1);
}

TEST(SaveSlot, LivesBelowOneAreSavedAsNoneAndNegativeSlotsNotAtAll) {
    GameWideState& state = GameWide();
    state.lives = -2;
    ASSERT_TRUE(SaveSlot::Write(3));
    EXPECT_EQ(state.lives, 0);
    const Bytes written = FileBytes("saves/3.sv");
    ASSERT_EQ(written.size(), 90u);
    EXPECT_EQ(written[12], 0);
    EXPECT_EQ(written[13], 0);

    const std::string log = tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Write(-5)); });
    EXPECT_NE(log.find("The save saves/-5.sv cannot be saved (max limit)"), std::string::npos) << log;
    EXPECT_EQ(tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::Write(-1)); }), "");
    EXPECT_EQ(state.saveSlot, 3);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/-5.sv")));
    EXPECT_FALSE(fs::exists(GetBasePath("saves/-1.sv")));
}

TEST(SaveSlot, KillAndTheLostHardGame) {
    GameWideState& state = GameWide();
    SetGoldenValues(state);
    ASSERT_TRUE(SaveSlot::Write(1));
    SaveSlot::Kill(1);
    EXPECT_EQ(FileBytes("saves/1.sv"), (Bytes{'d', 'e', 'a', 'd'}));
    EXPECT_FALSE(SaveSlot::IsValid(1));
    SaveSlot::Kill(-3);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/-3.sv")));

    // No lives left on a hard game: the slot dies but its values still load.
    Bytes lost = kGolden;
    lost[12] = 0;
    tarn::test::WriteFile("saves/5.sv", lost);
    state = GameWideState();
    EXPECT_TRUE(SaveSlot::Load(5));
    EXPECT_EQ(state.lives, 0);
    EXPECT_EQ(state.difficulty, 2);
    EXPECT_EQ(state.playerId, 2);
    EXPECT_EQ(FileBytes("saves/5.sv"), (Bytes{'d', 'e', 'a', 'd'}));
    // On normal difficulty a slot without lives stays.
    lost[78] = 1;
    tarn::test::WriteFile("saves/6.sv", lost);
    EXPECT_TRUE(SaveSlot::Load(6));
    EXPECT_TRUE(SaveSlot::IsValid(6));
}

TEST(SaveSlot, ANewGameTouchesNoFile) {
    GameWideState& state = GameWide();
    SetGoldenValues(state);
    state.saveSlot = 4;
    SaveSlot::ResetProgress();
    // The new game's values (the record's own reset), and no file.
    EXPECT_EQ(state.lives, 6);
    EXPECT_EQ(state.savedStorage[1], 0);
    EXPECT_EQ(state.saveSlot, 4);
    EXPECT_FALSE(fs::exists(GetBasePath("saves")));
}

TEST(SaveSlot, TheGameIsMarkedFinishedOnce) {
    EXPECT_FALSE(SaveSlot::HasFinishedGame());
    const std::string log = tarn::test::CapturedStdout([] { EXPECT_TRUE(SaveSlot::MarkGameFinished()); });
    EXPECT_NE(log.find("Mark game finished."), std::string::npos);
    EXPECT_EQ(FileBytes("saves/owo.sv"), (Bytes{'t', 'a', 'r', 'n', 's', '<', '3', 0}));
    EXPECT_TRUE(SaveSlot::HasFinishedGame());
    // The second time nothing is written.
    EXPECT_EQ(tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::MarkGameFinished()); }), "");
    EXPECT_TRUE(SaveSlot::HasFinishedGame());
}

TEST(SaveSlot, AMarkThatCannotBeWrittenIsNoMark) {
    // "saves" is a file: no folder, no marker, and a line that says so.
    tarn::test::WriteText("saves", "not a folder");
    const std::string log = tarn::test::CapturedStdout([] { EXPECT_FALSE(SaveSlot::MarkGameFinished()); });
    EXPECT_NE(log.find("The finished-game marker saves/owo.sv cannot be saved\n"), std::string::npos) << log;
    EXPECT_FALSE(SaveSlot::HasFinishedGame());
    // Another file at the marker's place is no mark either.
    fs::remove(GetBasePath("saves"));
    tarn::test::WriteText("saves/owo.sv", "something else");
    EXPECT_FALSE(SaveSlot::HasFinishedGame());
}

TEST(SaveSlot, AWriteRemovesTheTemporariesKilledWritesLeft) {
    // A save killed before its rename leaves its temporary; the next write
    // of any file there removes every such leftover, and nothing else.
    tarn::test::WriteText("saves/3.sv.new", "half a save");
    tarn::test::WriteText("saves/owo.sv.new", "half a mark");
    tarn::test::WriteText("saves/notes.new", "not a temporary of ours");
    fs::create_directories(GetBasePath("saves/9.sv.new"));
    ASSERT_TRUE(SaveSlot::Write(1));
    EXPECT_FALSE(fs::exists(GetBasePath("saves/3.sv.new")));
    EXPECT_FALSE(fs::exists(GetBasePath("saves/owo.sv.new")));
    EXPECT_FALSE(fs::exists(GetBasePath("saves/1.sv.new")));
    EXPECT_TRUE(fs::exists(GetBasePath("saves/notes.new")));
    EXPECT_TRUE(fs::is_directory(GetBasePath("saves/9.sv.new")));
    EXPECT_TRUE(SaveSlot::IsValid(1));
}

TEST(SaveSlot, TheProgressSaveSetsTheLevelsFlagAndWritesTheSlot) {
    GameWideState& state = GameWide();
    state.saveSlot = 3;
    const std::string log = tarn::test::CapturedStdout([] { SaveSlot::SaveProgress(0, true); });
    EXPECT_NE(log.find("Saved progress on 0 and slot 3"), std::string::npos) << log;
    EXPECT_TRUE(state.completionStatus[0]);
    // Level number 1 of the scripts.
    EXPECT_TRUE(state.GetCompletionStatus(1 - 1));
    ASSERT_TRUE(SaveSlot::IsValid(3));
    EXPECT_EQ(FileBytes("saves/3.sv")[80], 1);

    // No progress index: nothing written.
    fs::remove(GetBasePath("saves/3.sv"));
    SaveSlot::SaveProgress(-1, true);
    EXPECT_FALSE(fs::exists(GetBasePath("saves/3.sv")));
    // No slot: nothing written either.
    state.saveSlot = -1;
    SaveSlot::SaveProgress(2, true);
    EXPECT_FALSE(state.completionStatus[2]);

    // An index past the ten flags changes no flag, with one line; the slot's
    // other progress is still saved.
    state.saveSlot = 3;
    const GameWideState before = state;
    const std::string outside = tarn::test::CapturedStdout([] { SaveSlot::SaveProgress(10, true); });
    EXPECT_NE(outside.find("Index 10 is outside the level flags"), std::string::npos) << outside;
    EXPECT_EQ(std::memcmp(before.completionStatus, state.completionStatus, sizeof state.completionStatus), 0);
    EXPECT_TRUE(SaveSlot::IsValid(3));
}
