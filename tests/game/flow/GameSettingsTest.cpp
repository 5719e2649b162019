/*
 * Tests the settings store, which keeps two separate name-keyed tables, one of numbers and one of
 * texts, and loads and saves them as conf.dat under the base path. The helpers build the file's
 * records by hand. Each record is a type byte (1 for a number, 2 for a text), a one-byte name
 * length and the name. A number record then holds a four-byte little-endian value, and a text
 * record holds a one-byte text length and the text. Every test starts from cleared tables and
 * compares the store's tables, or the saved file's bytes, with records built this way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/BasePath.h"
#include "game/flow/GameSettings.h"
#include "tests/support/TestFiles.h"

using tarn::test::ReadText;
using tarn::test::WriteFile;

namespace {

using Bytes = std::vector<uint8_t>;

// Writes the value low byte first through its unsigned form, so 0x1234 becomes 34 12 00 00 and -2
// becomes FE FF FF FF.
Bytes IntRecord(const std::string& name, int32_t value) {
    Bytes bytes{1, static_cast<uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    const auto v = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>(v >> shift));
    return bytes;
}

// The text's length, like the name's, takes a single byte.
Bytes TextRecord(const std::string& name, const std::string& text) {
    Bytes bytes{2, static_cast<uint8_t>(name.size())};
    bytes.insert(bytes.end(), name.begin(), name.end());
    bytes.push_back(static_cast<uint8_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// Concatenates the records in the order given, which is the order a loader meets them.
Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Returns the file's raw bytes as a string, so they compare byte for byte with AsText of the
// expected records.
std::string ConfFile() {
    return ReadText(GetBasePath("conf.dat"));
}

std::string AsText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class GameSettingsTest : public ::testing::Test {
protected:
    // Clears only the in-memory tables; files written by earlier tests stay on disk.
    void SetUp() override { GameSettings::Clear(); }
};

}  // namespace

TEST_F(GameSettingsTest, EmptyFileLoadsNoRecords) {
    WriteFile("conf.dat", {});
    testing::internal::CaptureStdout();
    EXPECT_TRUE(GameSettings::Load());
    // The whole captured output is compared, so any change to these two log lines, spelling
    // included, fails the test.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading\n[GameSettings]Loaded sucefully!\n");
    EXPECT_TRUE(GameSettings::Ints().empty());
    EXPECT_TRUE(GameSettings::Texts().empty());
}

// Load finds no conf.dat here, so it returns false, prints nothing and keeps the value set before
// it.
TEST_F(GameSettingsTest, MissingFileLeavesTheTablesAlone) {
    GameSettings::SetInt("vsync", 1);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GameSettings::Load());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(GameSettings::GetInt("vsync", 0), 1);
}

TEST_F(GameSettingsTest, ReadingAMissingNumberEntersItForTheNextSave) {
    // Reading a missing number returns the default and also stores it, so npc3 and its 0 show up
    // in the saved file below.
    EXPECT_EQ(GameSettings::GetInt("resolution", 4), 4);
    EXPECT_EQ(GameSettings::GetInt("npc3", 0), 0);
    EXPECT_TRUE(GameSettings::Exists("npc3"));
    GameSettings::SetInt("resolution", 2);
    EXPECT_EQ(GameSettings::GetInt("resolution", 4), 2);
    ASSERT_TRUE(GameSettings::Save());
    // npc3 is saved before resolution, so the numbers are written in name order.
    EXPECT_EQ(ConfFile(), AsText(Join({IntRecord("npc3", 0), IntRecord("resolution", 2)})));
}

TEST_F(GameSettingsTest, TextsAndTheirDefaults) {
    // Missing everywhere: the default is entered.
    EXPECT_EQ(GameSettings::GetString("lastPallete", "pallet:3.txt"), "pallet:3.txt");
    EXPECT_EQ(GameSettings::Texts().at("lastPallete"), "pallet:3.txt");
    // Only a number of that name: the text reads empty, no default stored.
    GameSettings::SetInt("both", 7);
    // When only a number has this name, GetString returns an empty text and stores that empty text
    // rather than the default.
    EXPECT_EQ(GameSettings::GetString("both", "fallback"), "");
    EXPECT_EQ(GameSettings::Texts().at("both"), "");
    EXPECT_EQ(GameSettings::GetInt("both", 0), 7);
    // An empty default enters an empty text.
    EXPECT_EQ(GameSettings::GetString("gp_method01", ""), "");
    EXPECT_TRUE(GameSettings::Exists("gp_method01"));
    EXPECT_FALSE(GameSettings::Exists("never"));
    EXPECT_TRUE(GameSettings::SetString("both", "words"));
    EXPECT_EQ(GameSettings::GetString("both", ""), "words");
}

// An empty text is not written, so after a reload the name is missing again and GetString's
// default comes back.
TEST_F(GameSettingsTest, EmptyTextsAreNotSavedSoTheDefaultReturns) {
    GameSettings::SetString("lastPallete", "");
    GameSettings::SetString("kept", "x");
    ASSERT_TRUE(GameSettings::Save());
    EXPECT_EQ(ConfFile(), AsText(TextRecord("kept", "x")));
    GameSettings::Clear();
    ASSERT_TRUE(GameSettings::Load());
    EXPECT_EQ(GameSettings::GetString("lastPallete", "pallet:2.txt"), "pallet:2.txt");
}

// A later record of the same name and type overwrites the earlier one, while number 5 and text "b"
// under the same name live side by side.
TEST_F(GameSettingsTest, LaterRecordsOfTheSameNameWin) {
    WriteFile("conf.dat", Join({IntRecord("master0", 3), TextRecord("lastPallete", "a"), IntRecord("master0", 8),
                                TextRecord("lastPallete", "b"), IntRecord("lastPallete", 5)}));
    ASSERT_TRUE(GameSettings::Load());
    EXPECT_EQ(GameSettings::GetInt("master0", 10), 8);
    EXPECT_EQ(GameSettings::GetString("lastPallete", ""), "b");
    EXPECT_EQ(GameSettings::GetInt("lastPallete", 0), 5);  // the two tables are apart
}

// The record of unknown type 9 consumes its name and nothing more. The {1, 150} record's name is
// not read, so the next byte starts IntRecord("b", -2).
TEST_F(GameSettingsTest, OddRecordsAreSkippedAsTheFormatSays) {
    const Bytes file = Join({
        {9, 3, 'o', 'd', 'd'},  // unknown type: a name, no value
        IntRecord("a", 1),
        {1, 150},  // a name this long is not read: the next byte starts a record
        IntRecord("b", -2),
        TextRecord("t", ""),
    });
    WriteFile("conf.dat", file);
    ASSERT_TRUE(GameSettings::Load());
    EXPECT_EQ(GameSettings::Ints(), (GameSettings::IntTable{{"a", 1}, {"b", -2}}));
    EXPECT_EQ(GameSettings::Texts(), (GameSettings::TextTable{{"t", ""}}));
}

// Bytes missing at the end of the file read as zero, and the cut record is still stored. In the
// first case 0x34 0x12 plus two zero bytes give hp 0x1234, which is 4660.
TEST_F(GameSettingsTest, ACutRecordIsCompletedWithZerosAndEndsTheFile) {
    struct Case {
        const char* name;
        Bytes file;
        GameSettings::IntTable ints;
        GameSettings::TextTable texts;
    };
    const Case cases[] = {
        {"value cut after two bytes", Join({IntRecord("x", 5), {1, 2, 'h', 'p', 0x34, 0x12}}),
         {{"x", 5}, {"hp", 0x1234}}, {}},
        {"name cut", {1, 4, 'a', 'b'}, {{std::string("ab\0\0", 4), 0}}, {}},
        {"text cut", {2, 1, 'n', 3, 'x'}, {}, {{"n", std::string("x\0\0", 3)}}},
        {"text length missing", {2, 1, 'n'}, {}, {{"n", ""}}},
        {"only a type byte", {1}, {{"", 0}}, {}},
    };
    // Tables are cleared for each case because Load adds to what is already there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameSettings::Clear();
        WriteFile("conf.dat", c.file);
        ASSERT_TRUE(GameSettings::Load());
        EXPECT_EQ(GameSettings::Ints(), c.ints);
        EXPECT_EQ(GameSettings::Texts(), c.texts);
    }
}

// Loading this file and saving it again must reproduce it exactly, both over the loaded tables and
// after a Clear and reload.
TEST_F(GameSettingsTest, SaveAndLoadRoundTripByteForByte) {
    // Written in the store's order: numbers by name, then texts by name.
    const Bytes file = Join({IntRecord("gp_key01", 0), IntRecord("kb_input01", 1073741906), IntRecord("master0", -7),
                             IntRecord("vsync", 1), TextRecord("gp_method01", "joystick0-hat0"),
                             TextRecord("lastPallete", "pallet:4.txt")});
    WriteFile("conf.dat", file);
    ASSERT_TRUE(GameSettings::Load());
    ASSERT_TRUE(GameSettings::Save());
    EXPECT_EQ(ConfFile(), AsText(file));
    GameSettings::Clear();
    ASSERT_TRUE(GameSettings::Load());
    ASSERT_TRUE(GameSettings::Save());
    EXPECT_EQ(ConfFile(), AsText(file));
    // The file is replaced whole: no temporary file stays behind.
    EXPECT_FALSE(std::filesystem::exists(GetBasePath("conf.dat.new")));
}

// A 99-byte name is saved and a 100-byte name is not, in either table. A 255-byte text is saved
// and a 256-byte one is dropped with a log line. Save still returns true.
TEST_F(GameSettingsTest, NamesAndTextsThatDoNotFitTheirLengthByteAreLeftOut) {
    const std::string name99(99, 'n');
    const std::string name100(100, 'm');
    const std::string text255(255, 't');
    const std::string text256(256, 'u');
    GameSettings::SetInt(name99, 1);
    GameSettings::SetInt(name100, 2);
    GameSettings::SetString("fits", text255);
    GameSettings::SetString("long", text256);
    GameSettings::SetString(name100, "x");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(GameSettings::Save());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[GameSettings::Save] Setting long is too long to be saved"), std::string::npos) << out;
    EXPECT_EQ(ConfFile(), AsText(Join({IntRecord(name99, 1), TextRecord("fits", text255)})));
    GameSettings::Clear();
    ASSERT_TRUE(GameSettings::Load());
    EXPECT_EQ(GameSettings::Ints(), (GameSettings::IntTable{{name99, 1}}));
    EXPECT_EQ(GameSettings::Texts(), (GameSettings::TextTable{{"fits", text255}}));
}

// Save writes conf.dat.new and then replaces conf.dat with it, so a failure at either step leaves
// the old file.
TEST_F(GameSettingsTest, AFailedSaveKeepsThePreviousFile) {
    GameSettings::SetInt("vsync", 1);
    ASSERT_TRUE(GameSettings::Save());
    const std::string before = ConfFile();
    GameSettings::SetInt("vsync", 0);
    // The new file cannot even be created.
    std::filesystem::create_directory(GetBasePath("conf.dat.new"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GameSettings::Save());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Failed to open conf.dat.new reason: "), std::string::npos);
    EXPECT_EQ(ConfFile(), before);
    std::filesystem::remove(GetBasePath("conf.dat.new"));
    // The disk takes no bytes: the half-written file never replaces the old.
    std::filesystem::create_symlink("/dev/full", GetBasePath("conf.dat.new"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(GameSettings::Save());
    EXPECT_NE(testing::internal::GetCapturedStdout().find("[GameSettings::Save] Could not write conf.dat"),
              std::string::npos);
    EXPECT_EQ(ConfFile(), before);
    // symlink_status looks at the link itself, so this shows the leftover temporary link was
    // removed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(GetBasePath("conf.dat.new"))));
    // The tables keep their values and the next save goes through.
    EXPECT_EQ(GameSettings::GetInt("vsync", 1), 0);
    ASSERT_TRUE(GameSettings::Save());
    EXPECT_EQ(ConfFile(), AsText(IntRecord("vsync", 0)));
}
