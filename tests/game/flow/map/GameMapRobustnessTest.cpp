// Whatever bytes a map or animation file holds, reading it never touches
// memory outside its grids: random files, every cut of a good file and
// good files with bytes changed.
#include <gtest/gtest.h>

#include <random>

#include "tests/game/flow/map/MapFixtures.h"

using namespace tarn::test;

namespace {

// What every map must hold after any reading: grids that match its size,
// or no grids at all.
void ExpectConsistent(const GameMap& map, const std::string& what) {
    const size_t plane = static_cast<size_t>(map.size.x) * static_cast<size_t>(map.size.y);
    EXPECT_EQ(map.tiles.cellCount, plane * static_cast<size_t>(map.layerCount)) << what;
    EXPECT_EQ(map.tiles.cells.size(), map.tiles.cellCount) << what;
    if (map.tiles.cellCount == 0 && map.size.x == 0)
        return;
    EXPECT_EQ(map.collision.cellCount, plane) << what;
    EXPECT_EQ(map.mergeMarks.cellCount, plane) << what;
    for (const CollisionCell& cell : map.collision.cells) {
        EXPECT_LE(cell.stringCount, 4) << what;
        if (cell.stringCount > 4)
            return;
    }
}

// Reads the bytes as a map and steps its animations a little.
void Exercise(const Bytes& bytes, const std::string& animation, const std::string& what) {
    GameMap map;
    testing::internal::CaptureStdout();
    map.LoadBytes(bytes.data(), bytes.size());
    WriteText("fuzz.anim", animation);
    map.LoadTileConfig("fuzz.anim");
    for (int i = 0; i < 4; ++i)
        map.UpdateAnimatedTiles(0.7f);
    testing::internal::GetCapturedStdout();
    ExpectConsistent(map, what);
}

kelp::TileMapFile GoodMap() {
    kelp::TileMapFile map = ParseSource(
        "size 5 3\n"
        "tiles\n"
        "1 2 3:1 4 5\n"
        "0 5 5:-1 6 7\n"
        "9 9 9:12 9 9\n"
        "collision\n"
        ".P.E.\n"
        "..h..\n"
        "#####\n"
        "legend P player\n"
        "legend E enemy \"ranged\" 4 130\n"
        "legend h item 1\n"
        "legend # solid\n"
        "camera\n"
        "....X\n"
        "....X\n"
        ".....\n");
    map.Collision(2, 2).properties = {kelp::MapProperty{77, 0, {}}, kelp::MapProperty::Text("a"),
                                      kelp::MapProperty::Text("b"), kelp::MapProperty::Text("c"),
                                      kelp::MapProperty::Text("d"), kelp::MapProperty::Text("e")};
    return map;
}

}  // namespace

TEST(GameMapRobustness, RandomBytes) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Bytes bytes(random() % 160);
        for (uint8_t& byte : bytes)
            byte = static_cast<uint8_t>(random());
        // Half of them start like a map, so the reading gets further in:
        // a small one, whose cells are the random bytes that follow (a
        // larger one would be read mostly past the end, as empty cells).
        if (round % 2 == 0 && bytes.size() >= 4) {
            bytes[0] = 'T';
            bytes[1] = 'E';
            bytes[2] = 'M';
            if (bytes.size() >= 10) {
                bytes[5] = bytes[7] = bytes[9] = 0;
                bytes[11 % bytes.size()] = 0;
                for (size_t at : {4, 6, 8, 10})
                    bytes[at % bytes.size()] %= 24;
            }
        }
        std::string animation;
        for (int i = static_cast<int>(random() % 40); i > 0; --i)
            animation.push_back("0123456789=,;.-\n\r x"[random() % 19]);
        Exercise(bytes, animation, "round " + std::to_string(round));
    }
}

TEST(GameMapRobustness, EveryCutOfAGoodFile) {
    const Bytes whole = BuildMap(GoodMap());
    for (size_t length = 0; length <= whole.size(); ++length)
        Exercise(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)), "5=9,0.5;\n9=5,1;\n",
                 "cut at " + std::to_string(length));
}

TEST(GameMapRobustness, GoodFileWithBytesChanged) {
    const Bytes whole = BuildMap(GoodMap());
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = whole;
        for (int i = 0; i < 3; ++i)
            bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
        Exercise(bytes, "5=9,0.5;\n", "round " + std::to_string(round));
    }
}
