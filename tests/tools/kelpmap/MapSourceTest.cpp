// The map maker's source format: what a source turns into, and the line a
// mistake is reported on.
#include <gtest/gtest.h>

#include "tools/kelpmap/MapSource.h"

using kelp::MapProperty;
using kelp::TileMapFile;

namespace {

// Expects the parse to succeed and prints the parser's error when it does not; the map is returned
// either way.
TileMapFile Parse(const std::string& source) {
    TileMapFile map;
    std::string error;
    EXPECT_TRUE(kelp::ParseMapSource(source, map, error)) << error;
    return map;
}

// Equal only when both lists have the same length and each pair matches in type, number and text,
// in order.
bool SameProperties(const std::vector<MapProperty>& a, const std::vector<MapProperty>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].number != b[i].number || a[i].text != b[i].text)
            return false;
    return true;
}

}  // namespace

TEST(MapSource, TheUsageExampleReads) {
    // The example of the usage text, without its indentation.
    const std::string format = kelp::kSourceFormat;
    // The lines after "Example:" lose their first two characters, the usage text's indentation.
    // The loop runs to the end of the text, so the example has to be its last part.
    std::string example;
    size_t at = format.find("Example:\n");
    ASSERT_NE(at, std::string::npos);
    at = format.find('\n', at) + 1;
    while (at < format.size()) {
        const size_t end = format.find('\n', at);
        example += format.substr(at + 2, end - at - 2) + "\n";
        at = end + 1;
    }
    TileMapFile map = Parse(example);
    EXPECT_EQ(map.width, 6);
    EXPECT_EQ(map.height, 3);
    EXPECT_TRUE(map.magic);
    EXPECT_EQ(map.version, 1);
    ASSERT_EQ(map.layers.size(), 1u);
    // Tile (4, 1) is the fifth number of the second row, 5. "1:4" at (2, 2) gives tile 1 with the
    // transform 4 as its only property.
    EXPECT_EQ(map.Tile(0, 4, 1).value, 5);
    EXPECT_EQ(map.Tile(0, 2, 2).value, 1);
    EXPECT_TRUE(SameProperties(map.Tile(0, 2, 2).properties, {MapProperty::Number(4)}));
    // 'P' at (1, 0) is player 9 and 'h' at (4, 0) is item 2 with property 1. 'E' at (5, 1) is
    // enemy 10, and '#' is solid 1. '.' with no legend line stays 0.
    EXPECT_EQ(map.Collision(1, 0).value, 9);
    EXPECT_EQ(map.Collision(4, 0).value, 2);
    EXPECT_TRUE(SameProperties(map.Collision(4, 0).properties, {MapProperty::Number(1)}));
    EXPECT_EQ(map.Collision(5, 1).value, 10);
    EXPECT_TRUE(SameProperties(map.Collision(5, 1).properties,
                               {MapProperty::Text("ranged"), MapProperty::Number(0), MapProperty::Number(2)}));
    EXPECT_EQ(map.Collision(0, 2).value, 1);
    EXPECT_EQ(map.Collision(0, 0).value, 0);
}

TEST(MapSource, LegendKindsPropertiesAndLayers) {
    // Covers comments on directive and tile lines, a second "tiles" that makes layer 1, and a
    // collision row ending in "\r\n". It also gives legends for '#' and '.' themselves, a numeric
    // kind, and a quoted text holding '#'.
    TileMapFile map = Parse(
        "# a comment\n"
        "size 4 2   # width and height\n"
        "version 3\n"
        "tiles\n"
        "  1 2:5 3 65535\n"
        "# between rows\n"
        "  0 0 0 0:-1\n"
        "tiles\n"
        "7 7 7 7\n"
        "7 7 7 7\n"
        "collision\n"
        "#.~B\r\n"
        "T%x.\n"
        "camera\n"
        "X..X\n"
        "....\n"
        "legend # solid   # the legend character is taken as it stands\n"
        "legend ~ platform 4 1\n"
        "legend B boss \"two words\"\n"
        "legend T trigger \"save\"\n"
        "legend % 300 \"text\" 2 \"#not a comment\"\n"
        "legend x block \"piston\" \"big\" 10 20\n"
        "legend . deadly 3\n");
    EXPECT_EQ(map.version, 3);
    ASSERT_EQ(map.layers.size(), 2u);
    EXPECT_EQ(map.Tile(0, 3, 0).value, 65535);
    // "2:5" stores transform 5 as a number property. "0:-1" keeps a negative transform, which
    // legend numbers may not be.
    EXPECT_TRUE(SameProperties(map.Tile(0, 1, 0).properties, {MapProperty::Number(5)}));
    EXPECT_TRUE(SameProperties(map.Tile(0, 3, 1).properties, {MapProperty::Number(-1)}));
    EXPECT_EQ(map.Tile(1, 2, 1).value, 7);
    // Each collision cell's expected id and properties, traced through the legend lines above.
    const struct {
        int x, y;
        uint16_t id;
        std::vector<MapProperty> properties;
    } cells[] = {
        {0, 0, 1, {}},
        {1, 0, 8, {MapProperty::Number(3)}},  // '.' given another meaning
        {2, 0, 4, {MapProperty::Number(4), MapProperty::Number(1)}},
        {3, 0, 11, {MapProperty::Text("two words")}},
        {0, 1, 15, {MapProperty::Text("save")}},
        {1, 1, 300, {MapProperty::Text("text"), MapProperty::Number(2), MapProperty::Text("#not a comment")}},
        {2, 1, 7, {MapProperty::Text("piston"), MapProperty::Text("big"), MapProperty::Number(10), MapProperty::Number(20)}},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(map.Collision(c.x, c.y).value, c.id) << c.x << "," << c.y;
        EXPECT_TRUE(SameProperties(map.Collision(c.x, c.y).properties, c.properties)) << c.x << "," << c.y;
    }
    // Any character but '.' in the camera grid sets the cell to 1.
    EXPECT_EQ(map.Camera(0, 0).value, 1);
    EXPECT_EQ(map.Camera(3, 0).value, 1);
    EXPECT_EQ(map.Camera(1, 0).value, 0);
    EXPECT_EQ(map.Camera(0, 1).value, 0);
}

TEST(MapSource, VersionNoneLeavesOutTheMagic) {
    // "version none" clears the magic and sets version 0, so neither a collision layer count nor a
    // camera layer is written.
    TileMapFile map = Parse("size 1 1\nversion none\ntiles\n4\n");
    EXPECT_FALSE(map.magic);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(map.Build(bytes, error)) << error;
    // Width, height, layer count, reserved, one tile cell, one collision cell.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(MapSource, MistakesNameTheirLine) {
    struct Case {
        const char* source;
        const char* error;
    };
    // Each case is checked for its exact text, including the line the reader was on when it
    // stopped.
    const Case cases[] = {
        {"", "line 0: no size line"},
        {"tiles\n", "line 1: the size line must come first"},
        {"size 0 4\n", "line 1: width and height must be 1 to 65535"},
        {"# a comment\nsize 65535 65535\n", "line 2: 65535 x 65535 cells are more than the 1048576 a map may hold"},
        {"size 1025 1024\n", "line 1: 1025 x 1024 cells are more than the 1048576 a map may hold"},
        {"size 2 2\nsize 2 2\n", "line 2: a second size line"},
        {"size 2 1\ntiles\n1 2 3\n", "line 3: a tile row of 3 numbers, not 2"},
        {"size 2 1\ntiles\n1 70000\n", "line 3: the tile \"70000\" is not a number 0 to 65535"},
        {"size 2 1\ntiles\n1 2:x\n", "line 3: the transform of \"2:x\" is not a number"},
        {"size 2 2\ntiles\n1 2\n", "line 3: the tiles grid ends after 1 of 2 rows"},
        {"size 3 1\ncollision\n..\n", "line 3: a collision row of 2 characters, not 3"},
        {"size 2 1\ncollision\n.Q\n", "line 3: the collision character 'Q' has no legend line"},
        {"size 2 1\nlegend Q wall\n", "line 2: unknown cell kind \"wall\""},
        {"size 2 1\nlegend Q 9 -1\n", "line 2: the property \"-1\" is neither a number 0 to 65535 nor a \"text\""},
        {"size 2 1\nlegend Q 9 \"open\n", "line 2: a text without its closing '\"'"},
        {"size 2 1\nlegend QQ 9\n", "line 2: the legend character must stand alone"},
        {"size 2 1\nlegend Q 9\nlegend Q 10\n", "line 3: a second legend line for 'Q'"},
        {"size 2 1\nversion 0\ncamera\n", "line 3: a version 0 map has no camera layer"},
        {"size 2 1\nversion 256\n", "line 2: the version must be 0 to 255 or \"none\""},
        {"size 2 1\ncollision\n..\ncollision\n", "line 4: a second collision grid"},
        {"size 2 1\nlayer\n", "line 2: unknown directive \"layer\""},
        {"size 2 1\nlegend\n", "line 2: legend takes a character, a kind and properties"},
    };
    for (const Case& c : cases) {
        TileMapFile map;
        std::string error;
        EXPECT_FALSE(kelp::ParseMapSource(c.source, map, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

// 1024 × 1024 is exactly 1048576 cells and 65535 × 16 is 1048560, so neither passes the bound.
TEST(MapSource, SizesUpToTheBoundAreTaken) {
    for (const char* source : {"size 1024 1024\n", "size 65535 16\n", "size 16 65535\n"}) {
        TileMapFile map;
        std::string error;
        EXPECT_TRUE(kelp::ParseMapSource(source, map, error)) << source << error;
    }
}

TEST(MapFile, RefusesWhatTheFormatCannotHold) {
    TileMapFile map = TileMapFile::Blank(2, 2, 1);
    // A 256-byte text passes through the in-memory model but not through Build, which names the
    // layer in its error.
    map.Collision(1, 1).properties = {MapProperty::Text(std::string(256, 'a'))};
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(map.Build(bytes, error));
    EXPECT_EQ(error, "the collision layer: the text \"" + std::string(256, 'a') + "\" is longer than 255 bytes");
    map = TileMapFile::Blank(2, 2, 1);
    // Removing one cell leaves 3 where 2 × 2 = 4 are needed. Tile layer 0 is checked before the
    // collision layer.
    map.layers[0].cells.pop_back();
    EXPECT_FALSE(map.Build(bytes, error));
    EXPECT_EQ(error, "tile layer 0 holds 3 cells, not 2 x 2");
}
