// Tile animation files and the animated-tile update.
#include <gtest/gtest.h>

#include "tests/game/flow/map/MapFixtures.h"

using namespace tarn::test;

namespace {

// One row of tiles in layer 0; layer 1 holds `second` at column 0.
Bytes RowMap(const std::vector<uint16_t>& tiles, uint16_t second = 0) {
    kelp::TileMapFile file = kelp::TileMapFile::Blank(static_cast<uint16_t>(tiles.size()), 1, 2);
    for (size_t x = 0; x < tiles.size(); ++x)
        file.Tile(0, static_cast<int>(x), 0).value = tiles[x];
    file.Tile(1, 0, 0).value = second;
    return BuildMap(file);
}

std::vector<int> Tiles(const GameMap& map) {
    std::vector<int> tiles;
    for (int x = 0; x < map.size.x; ++x)
        tiles.push_back(map.tiles.At(0, 0, x)->tile);
    return tiles;
}

}  // namespace

TEST(TileAnimation, TwoTilesTakeTurnsOnceTheirDelayIsPassed) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5, 6, 7, 5}, 6), "5=6,1;\n6=5,1;\n");
    GameMap& map = loaded.map;
    ASSERT_EQ(map.tileAnimations.size(), 2u);
    // Layer by layer, row by row, column by column.
    const std::vector<GenericPoint3<int>> listed = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {0, 0, 1}};
    EXPECT_EQ(map.animatedCells, listed);

    map.UpdateAnimatedTiles(0.5f);
    map.UpdateAnimatedTiles(0.5f);
    // 1.0 is not yet above the delay.
    EXPECT_EQ(Tiles(map), (std::vector<int>{5, 6, 7, 5}));
    EXPECT_FLOAT_EQ(map.tiles.At(0, 0, 0)->animTimer, 1.0f);
    map.UpdateAnimatedTiles(0.01f);
    EXPECT_EQ(Tiles(map), (std::vector<int>{6, 5, 7, 6}));
    EXPECT_EQ(map.tiles.At(1, 0, 0)->tile, 5);
    EXPECT_EQ(map.tiles.At(0, 0, 0)->animTimer, 0.0f);
    // An unlisted cell keeps no time.
    EXPECT_EQ(map.tiles.At(0, 0, 2)->animTimer, 0.0f);
    map.UpdateAnimatedTiles(1.0f);
    EXPECT_EQ(Tiles(map), (std::vector<int>{6, 5, 7, 6}));
    map.UpdateAnimatedTiles(0.2f);
    EXPECT_EQ(Tiles(map), (std::vector<int>{5, 6, 7, 5}));
}

TEST(TileAnimation, LinesOfTheFile) {
    struct Case {
        const char* text;
        std::vector<TileAnimation> records;
    };
    const Case cases[] = {
        {"5=6,1;\n6=5,1;", {{5, 6, 1.0f}}},  // the last line has no line feed
        {"1=2\n10=2\n", {{10, 2, 0.0f}}},    // three characters are too few, four are enough
        {"12=13,2.5;whatever\r\n", {{12, 13, 2.5f}}},
        {"\r1\r=2\r\n", {}},  // carriage returns do not count
        {"", {}},
        // Parts without their marks, and parts that are not numbers.
        {"12=13\n", {{12, 13, 0.0f}}},
        {"7=8,3\n", {{7, 8, 3.0f}}},
        {"12=x,y;\n", {{12, 0, 0.0f}}},
        {"tile\n", {{-1, 0, 0.0f}}},
        {" 3 = 4 , 0.5 ;\n", {{3, 4, 0.5f}}},
    };
    for (const Case& c : cases) {
        LoadedMap loaded;
        LoadInto(loaded, RowMap({1}), c.text);
        const auto& records = loaded.map.tileAnimations;
        ASSERT_EQ(records.size(), c.records.size()) << c.text;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(records[i].id, c.records[i].id) << c.text;
            EXPECT_EQ(records[i].next, c.records[i].next) << c.text;
            EXPECT_FLOAT_EQ(records[i].delay, c.records[i].delay) << c.text;
        }
    }
}

TEST(TileAnimation, CellMatchingTwoRecordsIsListedTwice) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5}), "5=6,10;\n5=7,10;\n");
    GameMap& map = loaded.map;
    ASSERT_EQ(map.animatedCells.size(), 2u);
    // Its time grows twice a frame: 6 + 6 passes the delay of 10 in one
    // frame, and the first record that matches wins.
    map.UpdateAnimatedTiles(6.0f);
    EXPECT_EQ(Tiles(map), std::vector<int>{6});
    EXPECT_EQ(map.tiles.At(0, 0, 0)->animTimer, 0.0f);
}

TEST(TileAnimation, CellStaysListedWhateverItShows) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5}), "5=6,1;\n");
    GameMap& map = loaded.map;
    // A script shows a tile that has no record: nothing changes, the time
    // goes on.
    map.tiles.At(0, 0, 0)->tile = 9;
    map.UpdateAnimatedTiles(3.0f);
    EXPECT_EQ(Tiles(map), std::vector<int>{9});
    EXPECT_FLOAT_EQ(map.tiles.At(0, 0, 0)->animTimer, 3.0f);
    // Given back an animated tile it changes on the next frame.
    map.tiles.At(0, 0, 0)->tile = 5;
    map.UpdateAnimatedTiles(0.1f);
    EXPECT_EQ(Tiles(map), std::vector<int>{6});
    EXPECT_EQ(map.animatedCells.size(), 1u);
}

TEST(TileAnimation, NextTileKeepsItsLowSixteenBits) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5}), "5=65542,1;\n");
    loaded.map.UpdateAnimatedTiles(2.0f);
    EXPECT_EQ(Tiles(loaded.map), std::vector<int>{6});
}

TEST(TileAnimation, MissingFileGivesNoAnimations) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5}));
    testing::internal::CaptureStdout();
    loaded.map.LoadTileConfig("nothing here.txt");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Cannost locate"), std::string::npos);
    EXPECT_TRUE(loaded.map.tileAnimations.empty());
    EXPECT_TRUE(loaded.map.animatedCells.empty());
    loaded.map.UpdateAnimatedTiles(5.0f);
    EXPECT_EQ(Tiles(loaded.map), std::vector<int>{5});
}

TEST(TileAnimation, TheFirstRecordOfTheFileWhoseDelayIsPassedFires) {
    // Records of one tile in file order with the delays 5, 3, 7, 1 and one
    // that is no number: at each time the first passed one in file order
    // turns the tile, the others never do.
    const char* records = "5=50,5;\n5=30,3;\n5=70,7;\n5=10,1;\n5=99,nan;\n";
    const std::pair<float, int> cases[] = {
        {0.1f, 5}, {1.5f, 10}, {3.5f, 30}, {5.5f, 50}, {7.5f, 50}, {100.0f, 50},
    };
    for (const auto& [time, shown] : cases) {
        LoadedMap loaded;
        LoadInto(loaded, RowMap({5}), records);
        // One cell, listed once per record of its tile.
        ASSERT_EQ(loaded.map.animatedCells.size(), 5u);
        // The first of them takes the cell's time to `time` at once; the
        // tiles turned to have no records.
        loaded.map.UpdateAnimatedTiles(time);
        EXPECT_EQ(Tiles(loaded.map), std::vector<int>{shown}) << time;
    }
}

TEST(TileAnimation, RecordsOfIdsNoTileCanHoldMatchNothing) {
    LoadedMap loaded;
    LoadInto(loaded, RowMap({5, 0}), "-65531=6,1;\n65541=6,1;\n-1=6,1;\n");
    EXPECT_EQ(loaded.map.tileAnimations.size(), 3u);
    EXPECT_TRUE(loaded.map.animatedCells.empty());
}

TEST(TileAnimation, AFileThatWouldListTooManyPlacesIsRefused) {
    // Every record of tile 5 lists each of the 256 cells once more.
    const size_t records = GameMap::kMostAnimatedPlaces / 256 + 1;
    std::string text;
    for (size_t i = 0; i < records; ++i)
        text += "5=6,1;\n";
    LoadedMap loaded;
    LoadInto(loaded, RowMap(std::vector<uint16_t>(256, 5)), text);
    EXPECT_NE(loaded.log.find("[GameMap::LoadTileConfig] The tile animations of map.anim would move " +
                              std::to_string(records * 256) + " places, more than " +
                              std::to_string(GameMap::kMostAnimatedPlaces) + "; none is loaded"),
              std::string::npos)
        << loaded.log;
    EXPECT_TRUE(loaded.map.tileAnimations.empty());
    EXPECT_TRUE(loaded.map.animatedCells.empty());
    loaded.map.UpdateAnimatedTiles(5.0f);
    EXPECT_EQ(Tiles(loaded.map)[0], 5);
    // One record fewer is taken.
    LoadedMap taken;
    LoadInto(taken, RowMap(std::vector<uint16_t>(256, 5)), text.substr(7));
    EXPECT_EQ(taken.map.animatedCells.size(), (records - 1) * 256);
}
