// Cells found and changed while a level runs, on a small map made here.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/flow/map/GameMap.h"
#include "tests/support/TestFiles.h"

namespace {

// Two layers of 4 x 3 cells; the tile of each is its column plus ten times
// its row, on layer 1 plus 100.
GameMap SmallMap() {
    GameMap map;
    // The arguments are layers, rows and columns, the same order as At(z, y, x).
    map.tiles = TileMatrix(2, 3, 4);
    map.size = {4, 3};
    map.layerCount = 2;
    for (int z = 0; z < 2; ++z)
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                map.tiles.At(z, y, x)->tile = static_cast<uint16_t>(x + 10 * y + 100 * z);
    return map;
}

std::string Found(const std::vector<GenericPoint3<int>>& cells) {
    std::string text;
    for (const auto& c : cells)
        text += std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z) + " ";
    return text;
}

}  // namespace

TEST(GameMapEdit, AnglesAndFlipsBecomeDrawingTransforms) {
    struct Case {
        int32_t angle, flip, transform;
    };
    // Angles round to the nearest quarter turn (44 gives 0, 46 gives 1, 135 gives 2) and wrap to 0
    // through 3, negatives too (-90 gives 3). Only the flip's two low bits count and they shift up
    // by two: flip 3 at 90 gives 12 + 1 = 13, and flip 7 gives 12. The largest int32 angle gives
    // 1.
    const Case cases[] = {{0, 0, 0},   {90, 0, 1},    {180, 0, 2},  {270, 0, 3},   {360, 0, 0},  {-90, 0, 3},
                          {44, 0, 0},  {46, 0, 1},    {135, 0, 2},  {-720, 0, 0},  {0, 1, 4},    {0, 2, 8},
                          {90, 3, 13}, {270, 2, 11},  {0, 7, 12},   {2147483647, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(GameMap::TileTransform(c.angle, c.flip), c.transform) << c.angle << " " << c.flip;
}

TEST(GameMapEdit, SetTileChangesOnlyCellsInsideTheMap) {
    GameMap map = SmallMap();
    // The tile keeps only its low 16 bits (0x12345 becomes 0x2345), the angle is stored as the
    // value, and angle 90 with flip 1 gives transform 5.
    EXPECT_TRUE(map.SetTile(3, 2, 1, 0x12345, 90, 1));
    const TileCell* cell = map.tiles.At(1, 2, 3);
    EXPECT_EQ(cell->tile, 0x2345);
    EXPECT_EQ(cell->value, 90);
    EXPECT_EQ(cell->transform, 5);
    const std::string log = tarn::test::CapturedStdout([&] {
        // One step past each bound, and -1 on each axis, is refused without a printed line.
        for (const auto& [x, y, z] : {std::tuple{4, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {0, -1, 0}, {0, 0, 2}, {0, 0, -1}})
            EXPECT_FALSE(map.SetTile(x, y, z, 7, 0, 0)) << x << "," << y << "," << z;
    });
    EXPECT_EQ(log, "");
    EXPECT_EQ(map.tiles.At(0, 0, 0)->tile, 0);
}

TEST(GameMapEdit, SeekTilesScansUpToTheStopColumnAndRow) {
    GameMap map = SmallMap();
    const GenericRect<float> whole{0, 0, -1, -1};
    // Ids 21, 0 and 103 are found at (1,2,0), (0,0,0) and (3,0,1). The 0 listed twice is found
    // once.
    EXPECT_EQ(Found(map.SeekTiles({21, 0, 103, 0}, whole)), "0,0,0 1,2,0 3,0,1 ");
    EXPECT_EQ(Found(map.SeekTiles({1, 11, 12, 101}, {1, 1, 3, 2})), "1,1,0 2,1,0 ");
    // Id 1 lies in column 1, before the start column of 2, so nothing is found.
    EXPECT_EQ(Found(map.SeekTiles({1}, {2, 0, 1, -1})), "");
    EXPECT_EQ(Found(map.SeekTiles({}, whole)), "");
    // 65537 does not match tile 1, so the search does not cut ids to 16 bits.
    EXPECT_EQ(Found(map.SeekTiles({65536 + 1}, whole)), "");
    // Outside the map: one warning per side, the inside part still found.
    std::vector<GenericPoint3<int>> found;
    const std::string log =
        tarn::test::CapturedStdout([&] { found = map.SeekTiles({0, 23}, {-2, 1, 1e12f, 1e12f}); });
    EXPECT_EQ(Found(found), "3,2,0 ");
    const char* warnings[] = {"Acessing coordinate 1 wich has size of 4 and requested position 4294967294\n",
                              "Acessing coordinate 1 wich has size of 4 and requested position 4\n",
                              "Acessing coordinate 2 wich has size of 3 and requested position 3\n"};
    size_t at = 0;
    for (const char* warning : warnings) {
        at = log.find(warning, at);
        EXPECT_NE(at, std::string::npos) << warning << log;
    }
    size_t count = 0;
    for (size_t from = log.find("[Warning]"); from != std::string::npos; from = log.find("[Warning]", from + 1))
        ++count;
    EXPECT_EQ(count, 3u) << log;
    // A default map with no cells finds nothing.
    EXPECT_EQ(Found(GameMap().SeekTiles({0}, whole)), "");
}
