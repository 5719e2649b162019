// Reading glyph tables: the frame around the records, escaped characters,
// the comma as a character, short records and the end of the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/GlyphTable.h"

namespace {

// Wraps ParseGlyphTable so each test gets a fresh map.
GlyphMap Parse(const std::string& text) {
    GlyphMap glyphs;
    ParseGlyphTable(text, glyphs);
    return glyphs;
}

// Puts the eight integer fields in the order a record lists them after its character; the ninth
// number of a record holds the flags.
std::vector<int> Numbers(const Glyph& g) {
    return {g.clipX, g.clipY, g.clipW, g.clipH, g.advance, g.lineAdvance, g.offsetX, g.offsetY};
}

struct RecordCase {
    const char* what;
    std::string table;
    // This is signed because 0xE9 is stored as a negative char key in the map.
    signed char character;
    std::vector<int> numbers;
    bool newLine;
    bool overlay;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RecordCase& c, std::ostream* out) {
    *out << c.what;
}

class GlyphRecord : public testing::TestWithParam<RecordCase> {};

}  // namespace

TEST_P(GlyphRecord, ReadsCharacterNumbersAndFlags) {
    const RecordCase& c = GetParam();
    const GlyphMap glyphs = Parse(c.table);
    // Each case must give exactly one glyph, stored under the expected character and marked valid.
    ASSERT_EQ(glyphs.size(), 1u) << c.what;
    const auto found = glyphs.find(c.character);
    ASSERT_NE(found, glyphs.end()) << c.what;
    const Glyph& g = found->second;
    EXPECT_EQ(Numbers(g), c.numbers) << c.what;
    EXPECT_EQ(g.newLine, c.newLine) << c.what;
    EXPECT_EQ(g.overlay, c.overlay) << c.what;
    EXPECT_TRUE(g.valid) << c.what;
}

// The flags number is bitwise: 1 sets newLine, 2 sets overlay, and 3 sets both. "%" followed by
// decimal digits gives the character code, so %59 is ';' and %37 is '%'. Only the low byte is
// kept, so %321 becomes 321 - 256 = 65, which is 'A'. In "ends after a number" the 5 is also read
// as the flags; 5 has bit 1 set and bit 2 clear, so newLine is true and overlay is false. In the
// comma case no line break follows the title, so the 'A' fills the place of the skipped first
// character and the comma becomes the glyph.
INSTANTIATE_TEST_SUITE_P(
    Records, GlyphRecord,
    testing::Values(
        RecordCase{"plain letter", "=>letters<=\nA,1,2,3,4,5,6,7,8,0;\n=>end<=", 'A', {1, 2, 3, 4, 5, 6, 7, 8}, false,
                   false},
        RecordCase{"CR LF line breaks", "=>t<=\r\nB,0,0,5,7,1,0,0,0,1;\r\n=>end<=", 'B', {0, 0, 5, 7, 1, 0, 0, 0},
                   true, false},
        RecordCase{"overlay flag", "=>t<=\nC,0,0,5,7,1,0,0,0,2;\n=>end<=", 'C', {0, 0, 5, 7, 1, 0, 0, 0}, false,
                   true},
        RecordCase{"both flags", "=>t<=\nD,0,0,5,7,1,0,0,0,3;\n=>end<=", 'D', {0, 0, 5, 7, 1, 0, 0, 0}, true, true},
        RecordCase{"separator by its code", "=>t<=\n%59,40,0,2,7,1,0,0,0,0;\n=>end<=", ';', {40, 0, 2, 7, 1, 0, 0, 0},
                   false, false},
        RecordCase{"escape by its code", "=>t<=\n%37,1,1,1,1,1,1,1,1,0;\n=>end<=", '%', {1, 1, 1, 1, 1, 1, 1, 1},
                   false, false},
        RecordCase{"Windows-1252 code", "=>t<=\n%233,9,0,5,7,1,0,0,0,0;\n=>end<=", static_cast<signed char>(0xE9),
                   {9, 0, 5, 7, 1, 0, 0, 0}, false, false},
        RecordCase{"only the low byte of a code", "=>t<=\n%321,9,0,5,7,1,0,0,0,0;\n=>end<=", 'A',
                   {9, 0, 5, 7, 1, 0, 0, 0}, false, false},
        RecordCase{"line feed by its code", "=>t<=\n%10,0,0,0,0,0,8,0,0,1;\n=>end<=", '\n', {0, 0, 0, 0, 0, 8, 0, 0},
                   true, false},
        RecordCase{"no leading character: the comma", "=>t<=A,0,0,5,7,1,0,0,0,0;\n=>end<=", ',',
                   {0, 0, 5, 7, 1, 0, 0, 0}, false, false},
        RecordCase{"a blank", "=>t<=\n ,0,0,0,0,4,0,0,0,0;\n=>end<=", ' ', {0, 0, 0, 0, 4, 0, 0, 0}, false, false},
        RecordCase{"negative offsets", "=>t<=\nq,0,0,3,5,1,0,-1,-2,0;\n=>end<=", 'q', {0, 0, 3, 5, 1, 0, -1, -2},
                   false, false},
        // The last number stays in place and is read again for each one
        // missing, flags included.
        RecordCase{"ends after a number", "=>t<=\nE,4,5;\n=>end<=", 'E', {4, 5, 5, 5, 5, 5, 5, 5}, true, false},
        RecordCase{"ends with a separator", "=>t<=\nF,4,5,;\n=>end<=", 'F', {4, 5, 0, 0, 0, 0, 0, 0}, false, false},
        RecordCase{"escape without a number", "=>t<=\n\n%x;\n=>end<=", '\0', {0, 0, 0, 0, 0, 0, 0, 0}, false,
                   false}),
    [](const testing::TestParamInfo<RecordCase>& info) { return "Case" + std::to_string(info.index); });

// Everything before the title's "=>", and the title up to "<=", is skipped even when it looks like
// a record; after "=>end<=" the B record is never read.
TEST(GlyphTable, TitleBeforeAndTextAfterAreIgnored) {
    const GlyphMap glyphs =
        Parse("header => ignored\n=>title with A,1,2;<=\nA,1,0,5,7,1,0,0,0,0;\n=>end<=\nB,2,0,5,7,1,0,0,0,0;\n");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs.at('A').clipX, 1);
}

TEST(GlyphTable, AShortRecordEndsTheTable) {
    // ";;" gives an empty record; so does the line break after the last ';'.
    const GlyphMap glyphs = Parse("=>t<=\nA,1,0,5,7,1,0,0,0,0;;\nB,2,0,5,7,1,0,0,0,0;\n=>end<=");
    // The empty record stops reading, so B is lost even though it is well formed.
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs.count('A'), 1u);
    // A record of three characters is short as well.
    EXPECT_EQ(Parse("=>t<=\nA,1,0,5,7,1,0,0,0,0;\nB1;\nC,3,0,5,7,1,0,0,0,0;=>end<=").size(), 1u);
}

// A second record for the same character overwrites the first one in the map, so clipX becomes 2.
TEST(GlyphTable, ALaterRecordReplacesAnEarlierOne) {
    const GlyphMap glyphs = Parse("=>t<=\nA,1,0,5,7,1,0,0,0,0;\nA,2,0,5,7,1,0,0,0,0;\n=>end<=");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs.at('A').clipX, 2);
}

TEST(GlyphTable, RecordsOfLineBreaksOnlyDefineNothing) {
    // After its skipped first character the record has nothing left to read:
    // no glyph, and the records after it still count.
    const GlyphMap glyphs = Parse("=>t<=\r\n\r\n;\nA,1,0,5,7,1,0,0,0,0;\n=>end<=");
    // Unlike the empty record in ";;", which ends the table, this record lets A after it be read.
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs.count('A'), 1u);
}

TEST(GlyphTable, ATableWithoutEndMarkerReadsToItsEnd) {
    // The last record has no ';' and no end marker, but it is still read when the input runs out.
    const GlyphMap glyphs = Parse("=>t<=\nA,1,0,5,7,1,0,0,0,0;\nB,2,0,5,7,1,0,0,0,0");
    EXPECT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs.at('B').clipX, 2);
    // Empty input, or a title followed at once by the end marker, gives an empty map.
    EXPECT_TRUE(Parse("").empty());
    EXPECT_TRUE(Parse("=>t<=\n=>end<=").empty());
}
