// Reading binary tile maps: the header forms, the column-by-column order of
// the cells, the properties of each layer, and files that stop early or
// claim more than they hold.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "tests/game/flow/map/MapFixtures.h"

using namespace tarn::test;
using kelp::MapProperty;

namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A 2 x 3 map whose cells tell their place: tile 10x + y + 1 in layer 0,
// collision id 20 + 10x + y, one camera block at column 1, row 2.
kelp::TileMapFile PlacesMap() {
    kelp::TileMapFile map = kelp::TileMapFile::Blank(2, 3, 1);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 3; ++y) {
            map.Tile(0, x, y).value = static_cast<uint16_t>(10 * x + y + 1);
            map.Collision(x, y).value = static_cast<uint16_t>(20 + 10 * x + y);
        }
    map.Camera(1, 2).value = 1;
    return map;
}

}  // namespace

TEST(GameMapFile, HeaderForms) {
    struct Case {
        bool magic;
        uint8_t version;
        const char* versionLine;  // none when empty
        int clayers;
        bool cameraLayer;
    };
    // The collision layer count is read (and logged) only where the version
    // is not 0; the file says 5.
    const Case cases[] = {
        {false, 0, "", 1, false},
        {true, 0, "Map version: 0\n", 1, false},
        {true, 1, "Map version: 1\n", 5, true},
        {true, 200, "Map version: 200\n", 5, true},
    };
    for (const Case& c : cases) {
        kelp::TileMapFile file = PlacesMap();
        file.magic = c.magic;
        file.version = c.version;
        file.collisionLayerCount = 5;
        LoadedMap loaded;
        LoadInto(loaded, BuildMap(file));
        const std::string what = "version " + std::to_string(c.version) + (c.magic ? "" : " without magic");
        const std::string size = "[GameMap::LoadFile] [Map] Size: 2 x 3 with 1 layers and " + std::to_string(c.clayers) +
                                 " clayers\n";
        std::string expected = std::string(c.versionLine) + size + "[GameMap::LoadFile] [Map] Loading collision layer\n";
        if (c.cameraLayer)
            expected += "[GameMap::LoadFile] [Map] Loading camera layer\n";
        expected += "[GameMap::LoadFile] [Map] Done\n";
        EXPECT_EQ(loaded.log, expected) << what;
        const GameMap& map = loaded.map;
        EXPECT_EQ(map.size, GenericPoint<int>(2, 3)) << what;
        EXPECT_EQ(map.layerCount, 1) << what;
        EXPECT_EQ(map.tiles.At(0, 2, 1)->tile, 13) << what;
        EXPECT_EQ(map.collision.At(2, 1)->id, 32) << what;
        if (c.cameraLayer) {
            ASSERT_EQ(map.cameraBlocks.size(), 1u) << what;
            EXPECT_EQ(map.cameraBlocks[0], GenericPoint<float>(16.0f, 32.0f)) << what;
        } else {
            EXPECT_TRUE(map.cameraBlocks.empty()) << what;
        }
    }
}

TEST(GameMapFile, CellsAreStoredColumnByColumn) {
    // Written by hand: a version-1 map of 2 x 3 with one layer; each layer's
    // records come in the order (0,0) (0,1) (0,2) (1,0) (1,1) (1,2).
    Bytes bytes = {'T', 'E', 'M', 1};
    PutU16(bytes, 2);
    PutU16(bytes, 3);
    PutU16(bytes, 1);  // collision layers
    PutU16(bytes, 1);  // tile layers
    PutI32(bytes, 0);  // reserved
    const int order[6][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (const auto& place : order) {
        PutU16(bytes, static_cast<uint16_t>(10 * place[0] + place[1] + 1));
        PutU16(bytes, 0);
    }
    for (const auto& place : order) {
        PutU16(bytes, static_cast<uint16_t>(20 + 10 * place[0] + place[1]));
        PutU16(bytes, 0);
    }
    for (const auto& place : order) {
        PutU16(bytes, place[0] == 1 && place[1] == 2 ? 1 : 0);
        PutU16(bytes, 0);
    }
    // The map maker writes the same bytes.
    EXPECT_EQ(BuildMap(PlacesMap()), bytes);

    LoadedMap loaded;
    LoadInto(loaded, bytes);
    for (const auto& place : order) {
        const int x = place[0];
        const int y = place[1];
        EXPECT_EQ(loaded.map.tiles.At(0, y, x)->tile, 10 * x + y + 1) << x << "," << y;
        EXPECT_EQ(loaded.map.collision.At(y, x)->id, 20 + 10 * x + y) << x << "," << y;
        EXPECT_EQ(loaded.map.mergeMarks.At(y, x)[0], 0) << x << "," << y;
    }
    // In memory each plane lies row by row.
    EXPECT_EQ(loaded.map.tiles.cells[1].tile, 11);
    EXPECT_EQ(loaded.map.tiles.PlaneIndex(2, 1), 5);
    ASSERT_EQ(loaded.map.cameraBlocks.size(), 1u);
    EXPECT_EQ(loaded.map.cameraBlocks[0], GenericPoint<float>(16.0f, 32.0f));
}

TEST(GameMapFile, TileLayerProperties) {
    kelp::TileMapFile file = kelp::TileMapFile::Blank(3, 1, 2);
    // Two numbers: the second is the transform; a text is read past.
    file.Tile(0, 0, 0).properties = {MapProperty::Number(5), MapProperty::Text("skip me"), MapProperty::Number(-1)};
    file.Tile(0, 1, 0).value = 7;
    file.Tile(0, 2, 0).properties = {MapProperty::Number(8)};
    file.Tile(1, 2, 0).value = 9;
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(file));
    const TileMatrix& tiles = loaded.map.tiles;
    EXPECT_EQ(tiles.At(0, 0, 0)->transform, -1);
    EXPECT_EQ(tiles.At(0, 0, 0)->propertyCount, 3);
    EXPECT_EQ(tiles.At(0, 0, 1)->tile, 7);
    EXPECT_EQ(tiles.At(0, 0, 1)->transform, 0);
    EXPECT_EQ(tiles.At(0, 0, 2)->transform, 8);
    EXPECT_EQ(tiles.At(1, 0, 2)->tile, 9);
    EXPECT_EQ(tiles.At(1, 0, 2)->animTimer, 0.0f);
}

TEST(GameMapFile, CollisionCellProperties) {
    struct Case {
        std::vector<MapProperty> properties;
        uint8_t stringCount;
        std::vector<std::string> strings;
        uint8_t shortCount;
        std::array<uint16_t, 3> shorts;
    };
    const Case cases[] = {
        {{}, 0, {"", "", "", ""}, 0, {0, 0, 0}},
        // A fourth and a fifth number land in slot 0 again.
        {{MapProperty::Number(1), MapProperty::Number(2), MapProperty::Number(3), MapProperty::Number(4),
          MapProperty::Number(5)},
         0, {"", "", "", ""}, 5, {5, 2, 3}},
        // Only the low two bytes of a number count.
        {{MapProperty::Number(0x00070003)}, 0, {"", "", "", ""}, 1, {3, 0, 0}},
        // Texts and numbers fill their own slots in the order read; a fifth
        // text is dropped.
        {{MapProperty::Text("ranged"), MapProperty::Number(130), MapProperty::Text("b"), MapProperty::Text("c"),
          MapProperty::Text("d"), MapProperty::Text("fifth"), MapProperty::Number(7)},
         4, {"ranged", "b", "c", "d"}, 2, {130, 7, 0}},
        // A zero byte ends a text; the rest of its bytes are still read past.
        {{MapProperty::Text(std::string("ab\0cd", 5)), MapProperty::Number(9)}, 1, {"ab", "", "", ""}, 1, {9, 0, 0}},
        {{MapProperty::Text("")}, 1, {"", "", "", ""}, 0, {0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        kelp::TileMapFile file = kelp::TileMapFile::Blank(2, 1, 0);
        file.Collision(0, 0).value = 7;
        file.Collision(0, 0).properties = c.properties;
        // The next cell reads in step after the properties.
        file.Collision(1, 0).value = 42;
        LoadedMap loaded;
        LoadInto(loaded, BuildMap(file));
        const CollisionCell* cell = loaded.map.collision.At(0, 0);
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->id, 7) << i;
        EXPECT_EQ(cell->stringCount, c.stringCount) << i;
        for (size_t s = 0; s < 4; ++s)
            EXPECT_EQ(cell->strings[s], c.strings[s]) << i << " string " << s;
        EXPECT_EQ(cell->shortCount, c.shortCount) << i;
        EXPECT_EQ(cell->shorts, c.shorts) << i;
        EXPECT_EQ(loaded.map.collision.At(0, 1)->id, 42) << i;
    }
}

TEST(GameMapFile, CameraCells) {
    kelp::TileMapFile file = kelp::TileMapFile::Blank(3, 2, 1);
    file.Collision(0, 1).properties = {MapProperty::Number(4), MapProperty::Number(6)};
    // A camera number replaces short slot 0 of the collision cell beneath.
    file.Camera(0, 1).properties = {MapProperty::Text("ignored"), MapProperty::Number(99)};
    // Any non-zero flag is a block.
    file.Camera(2, 0).value = 2;
    file.Camera(1, 1).value = 0xFFFF;
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(file));
    const CollisionCell* cell = loaded.map.collision.At(1, 0);
    EXPECT_EQ(cell->shorts, (std::array<uint16_t, 3>{99, 6, 0}));
    EXPECT_EQ(cell->shortCount, 2);
    EXPECT_EQ(cell->stringCount, 0);
    ASSERT_EQ(loaded.map.cameraBlocks.size(), 2u);
    EXPECT_EQ(loaded.map.cameraBlocks[0], GenericPoint<float>(16.0f, 16.0f));
    EXPECT_EQ(loaded.map.cameraBlocks[1], GenericPoint<float>(32.0f, 0.0f));
}

TEST(GameMapFile, UnknownPropertyTypeIsLoggedAndReadsNoValue) {
    // Collision cell (0,0) claims one property of type 9: no value bytes
    // follow it, so cell (0,1) is read straight after the type byte.
    kelp::TileMapFile file = kelp::TileMapFile::Blank(1, 2, 0);
    file.Collision(0, 0).value = 3;
    file.Collision(0, 0).properties = {MapProperty{9, 0, {}}};
    file.Collision(0, 1).value = 4;
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(file));
    EXPECT_TRUE(Contains(loaded.log, "[Map] Unknow type 9\n")) << loaded.log;
    EXPECT_EQ(loaded.map.collision.At(0, 0)->id, 3);
    EXPECT_EQ(loaded.map.collision.At(1, 0)->id, 4);
}

TEST(GameMapFile, TruncatedFileEndsInEmptyCells) {
    kelp::TileMapFile file = kelp::TileMapFile::Blank(4, 1, 1);
    for (int x = 0; x < 4; ++x) {
        file.Tile(0, x, 0).value = static_cast<uint16_t>(x + 1);
        file.Collision(x, 0).value = static_cast<uint16_t>(x + 1);
        file.Collision(x, 0).properties = {MapProperty::Text("a long enough name"), MapProperty::Number(5)};
    }
    file.Camera(3, 0).value = 1;
    const Bytes whole = BuildMap(file);
    // Header 16 bytes, tile cells 4 each, collision cells 29 each; cut
    // inside the third collision cell's text.
    const Bytes cut(whole.begin(), whole.begin() + 16 + 4 * 4 + 2 * 29 + 12);
    LoadedMap loaded;
    LoadInto(loaded, cut);
    const GameMap& map = loaded.map;
    ASSERT_EQ(map.size, GenericPoint<int>(4, 1));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(map.tiles.At(0, 0, x)->tile, x + 1);
    EXPECT_EQ(map.collision.At(0, 1)->id, 2);
    EXPECT_EQ(map.collision.At(0, 1)->strings[0], "a long enough name");
    EXPECT_EQ(map.collision.At(0, 1)->shorts[0], 5);
    // The third cell keeps what was there of its text; the last is empty.
    EXPECT_EQ(map.collision.At(0, 2)->id, 3);
    EXPECT_EQ(map.collision.At(0, 2)->strings[0], "a long");
    EXPECT_EQ(map.collision.At(0, 2)->shorts[0], 0);
    EXPECT_EQ(map.collision.At(0, 3)->id, 0);
    EXPECT_EQ(map.collision.At(0, 3)->stringCount, 0);
    EXPECT_TRUE(map.cameraBlocks.empty());
    EXPECT_TRUE(Contains(loaded.log, "[Map] Done")) << loaded.log;
}

// Any header within the bounds loads, however little of its file follows:
// the cells the file does not hold are empty. Past either bound (tile
// positions, tile-layer cells) nothing is allocated.
TEST(GameMapFile, HeadersPastTheBoundsAreRefusedAndShortFilesLoad) {
    struct Case {
        uint16_t width, height, layers;
        size_t cellBytes;  // cell bytes that follow the header
        bool loads;
    };
    static_assert(GameMap::kMostPositions == 1024u * 1024u && GameMap::kMostTileCells == 4u * 1024u * 1024u);
    const Case cases[] = {
        {200, 200, 3, 40, true},
        {2, 2, 1, 2 * 2 * 3 * 4 - 1, true},  // one byte short of the least size
        {1024, 1024, 4, 0, true},             // at both bounds
        {1024, 1024, 5, 0, false},            // one layer of cells too many
        {1025, 1024, 0, 0, false},            // one column of positions too many
        {65535, 65535, 65535, 0, false},
        {65535, 65535, 0, 64, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = {'T', 'E', 'M', 1};
        PutU16(bytes, c.width);
        PutU16(bytes, c.height);
        PutU16(bytes, 1);
        PutU16(bytes, c.layers);
        PutI32(bytes, 0);
        // Every cell given is a plain one with tile (and id) 7.
        for (size_t i = 0; i < c.cellBytes; ++i)
            bytes.push_back(i % 4 == 0 ? 7 : 0);
        LoadedMap loaded;
        LoadInto(loaded, bytes);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + " x " +
                                 std::to_string(c.layers);
        const GameMap& map = loaded.map;
        const std::string refusal = "[GameMap::LoadFile] [Map] map.tem: a map of " + std::to_string(c.width) + " x " +
                                    std::to_string(c.height) + " tiles with " + std::to_string(c.layers) +
                                    " layers is larger than a map may be; not loaded";
        EXPECT_EQ(Contains(loaded.log, refusal), !c.loads) << what << loaded.log;
        if (!c.loads) {
            EXPECT_EQ(map.size, GenericPoint<int>(0, 0)) << what;
            EXPECT_EQ(map.layerCount, 0) << what;
            EXPECT_EQ(map.tiles.cellCount, 0u) << what;
            EXPECT_EQ(map.collision.cellCount, 0u) << what;
            EXPECT_FALSE(Contains(loaded.log, "Loading collision layer")) << what;
            continue;
        }
        ASSERT_EQ(map.size, GenericPoint<int>(c.width, c.height)) << what;
        ASSERT_EQ(map.tiles.cellCount, size_t{c.width} * c.height * c.layers) << what;
        ASSERT_EQ(map.collision.cellCount, size_t{c.width} * c.height) << what;
        EXPECT_TRUE(Contains(loaded.log, "[Map] Done")) << what;
        // The cells are read in the file's order (layer, column, row): those
        // whose record begins in the file have their tile or id, the rest
        // none.
        size_t given = (c.cellBytes + 3) / 4;
        const auto next = [&given] {
            if (given == 0)
                return 0;
            --given;
            return 7;
        };
        bool asRead = true;
        for (int l = 0; l < c.layers; ++l)
            for (int x = 0; x < c.width; ++x)
                for (int y = 0; y < c.height; ++y)
                    asRead = map.tiles.At(l, y, x)->tile == next() && asRead;
        for (int x = 0; x < c.width; ++x)
            for (int y = 0; y < c.height; ++y)
                asRead = map.collision.At(y, x)->id == next() && asRead;
        EXPECT_TRUE(asRead) << what;
    }
}

// The demo's map cut short: what the file still holds is read as in the
// whole file, the rest is empty.
TEST(GameMapFile, TheDemoMapCutShortLoads) {
    std::filesystem::copy_file(ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("data.kelp", "kestrun"));
    testing::internal::CaptureStdout();
    GameMap whole("kestrun:maps/demo.tem", "");
    testing::internal::GetCapturedStdout();
    FileReader reader;
    ASSERT_TRUE(reader.Open("kestrun:maps/demo.tem", true) && reader.LoadToMemory());
    ASSERT_EQ(reader.GetSize(), 6320);
    const Bytes file(reader.GetMemory(), reader.GetMemory() + reader.GetSize());
    ASSERT_EQ(whole.cameraBlocks.size(), 9u);

    // Cut inside the camera layer, and right after the header.
    for (size_t length : {size_t{5720}, size_t{16}}) {
        LoadedMap loaded;
        LoadInto(loaded, Bytes(file.begin(), file.begin() + static_cast<long>(length)));
        const GameMap& map = loaded.map;
        ASSERT_EQ(map.size, GenericPoint<int>(40, 9)) << length << loaded.log;
        ASSERT_EQ(map.layerCount, 2) << length;
        const bool kept = length > 16;
        for (size_t i = 0; i < map.tiles.cells.size(); ++i) {
            EXPECT_EQ(map.tiles.cells[i].tile, kept ? whole.tiles.cells[i].tile : 0) << length << " tile " << i;
            EXPECT_EQ(map.tiles.cells[i].transform, kept ? whole.tiles.cells[i].transform : 0) << length << " " << i;
        }
        for (size_t i = 0; i < map.collision.cells.size(); ++i) {
            EXPECT_EQ(map.collision.cells[i].id, kept ? whole.collision.cells[i].id : 0) << length << " cell " << i;
            EXPECT_EQ(map.collision.cells[i].strings[0], kept ? whole.collision.cells[i].strings[0] : "")
                << length << " cell " << i;
        }
        // The far wall's camera blocks are the last cells of the file.
        EXPECT_LT(map.cameraBlocks.size(), whole.cameraBlocks.size()) << length;
        EXPECT_TRUE(Contains(loaded.log, "[Map] Done")) << loaded.log;
    }
}

// A map without cells that counts rows, columns or layers would have every
// walk over it go through them for nothing: ten bytes would cost seconds.
TEST(GameMapFile, MapWithoutCellsThatCountsRowsColumnsOrLayersIsRefused) {
    struct Case {
        uint16_t width, height, layers;
        bool magic;
        bool refused;
    };
    const Case cases[] = {
        {0, 65535, 65535, false, true}, {65535, 0, 65535, false, true}, {0, 65535, 65535, true, true},
        {0, 0, 65535, true, true},      {0, 7, 0, true, true},          {0, 0, 0, true, false},
        {0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        if (c.magic)
            bytes = {'T', 'E', 'M', 0};
        PutU16(bytes, c.width);
        PutU16(bytes, c.height);
        PutU16(bytes, c.layers);
        PutI32(bytes, 0);
        LoadedMap loaded;
        LoadInto(loaded, bytes);
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height) + " x " +
                                 std::to_string(c.layers) + (c.magic ? " with magic" : "");
        EXPECT_EQ(loaded.map.size, GenericPoint<int>(0, 0)) << what;
        EXPECT_EQ(loaded.map.layerCount, 0) << what;
        EXPECT_TRUE(loaded.map.SeekTiles({0}, {0.0f, 0.0f, -1.0f, -1.0f}).empty()) << what;
        const std::string line = "[GameMap::LoadFile] [Map] map.tem: a map of " + std::to_string(c.width) + " x " +
                                 std::to_string(c.height) + " tiles with " + std::to_string(c.layers) +
                                 " layers has no cells; not loaded";
        EXPECT_EQ(Contains(loaded.log, line), c.refused) << what << loaded.log;
        EXPECT_EQ(Contains(loaded.log, "Loading collision layer"), !c.refused) << what << loaded.log;
    }
}

TEST(GameMapFile, MissingFileLeavesAnEmptyMap) {
    testing::internal::CaptureStdout();
    GameMap map("no such map.tem", "no such animation.txt");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(Contains(log, "Cannost locate")) << log;
    EXPECT_EQ(map.size, GenericPoint<int>(0, 0));
    EXPECT_EQ(map.tiles.cellCount, 0u);
    EXPECT_TRUE(map.tileAnimations.empty());
    EXPECT_TRUE(map.animatedCells.empty());
}

TEST(GameMapFile, CellAccessOutsideTheGridWarnsAndAnswersNothing) {
    kelp::TileMapFile file = kelp::TileMapFile::Blank(3, 2, 2);
    file.Tile(1, 2, 1).value = 6;
    file.Collision(2, 1).value = 8;
    LoadedMap loaded;
    LoadInto(loaded, BuildMap(file));
    TileMatrix& tiles = loaded.map.tiles;
    struct Case {
        int layer, row, column;
        const char* warnings;
    };
    const Case cases[] = {
        {1, 1, 2, ""},
        {2, 0, 0, "[Warning] Acessing coordinate 3 wich has size of 2 and requested position 2\n"},
        {0, -1, 0, "[Warning] Acessing coordinate 2 wich has size of 2 and requested position 4294967295\n"},
        {-1, 0, 3,
         "[Warning] Acessing coordinate 3 wich has size of 2 and requested position 4294967295\n"
         "[Warning] Acessing coordinate 1 wich has size of 3 and requested position 3\n"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        const TileCell* cell = tiles.At(c.layer, c.row, c.column);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.warnings);
        EXPECT_EQ(cell == nullptr, c.warnings[0] != '\0');
    }
    EXPECT_EQ(tiles.At(1, 1, 2)->tile, 6);
    // Float coordinates are cut toward zero.
    EXPECT_EQ(tiles.At(1.9f, 1.5f, 2.99f)->tile, 6);
    testing::internal::CaptureStdout();
    EXPECT_EQ(tiles.At(0.0f, 0.0f, -1.5f), nullptr);
    EXPECT_EQ(tiles.At(0.0f, 1e20f, 0.0f), nullptr);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(tiles.PlaneIndex(1, 2.7f), 5);

    EXPECT_EQ(loaded.map.collision.At(1, 2)->id, 8);
    testing::internal::CaptureStdout();
    EXPECT_EQ(loaded.map.collision.At(2, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[Warning] Acessing coordinate 2 wich has size of 2 and requested position 2\n");
}

TEST(GameMapFile, PackedDemoMapLoads) {
    std::filesystem::copy_file(ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("data.kelp", "kestrun"));
    testing::internal::CaptureStdout();
    GameMap map("kestrun:maps/demo.tem", "kestrun:maps/demo.anim");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log,
              "Map version: 1\n"
              "[GameMap::LoadFile] [Map] Size: 40 x 9 with 2 layers and 1 clayers\n"
              "[GameMap::LoadFile] [Map] Loading collision layer\n"
              "[GameMap::LoadFile] [Map] Loading camera layer\n"
              "[GameMap::LoadFile] [Map] Done\n");
    EXPECT_EQ(map.size, GenericPoint<int>(40, 9));
    EXPECT_EQ(map.layerCount, 2);
    // The player, the enemies by map name in row order and the boss.
    int players = 0;
    std::vector<std::string> enemies;
    for (const CollisionCell& cell : map.collision.cells) {
        players += cell.id == 9;
        if (cell.id == 10)
            enemies.push_back(cell.strings[0]);
    }
    EXPECT_EQ(players, 1);
    EXPECT_EQ(enemies, (std::vector<std::string>{"ranged-still", "melee", "pyro", "ranged"}));
    // The ceiling is ground turned upside down; the far wall blocks the camera.
    EXPECT_EQ(map.tiles.At(0, 0, 5)->transform, 8);
    EXPECT_EQ(map.cameraBlocks.size(), 9u);
    // The water's two frames take turns, in its two columns of three.
    ASSERT_EQ(map.tileAnimations.size(), 2u);
    EXPECT_EQ(map.animatedCells.size(), 6u);
}

TEST(GameMapFile, GridThatCannotBeHadIsLoggedAndLeftEmpty) {
    std::vector<CollisionCell> cells(3);
    testing::internal::CaptureStdout();
    // More cells than a vector can ever hold: refused before any memory is asked for.
    EXPECT_FALSE(tilegrid::Allocate(cells, SIZE_MAX / 2));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.rfind("Allocation failed: ", 0), 0u) << log;
    EXPECT_EQ(log.back(), '\n');
    EXPECT_TRUE(cells.empty());
    EXPECT_TRUE(tilegrid::Allocate(cells, 5));
    EXPECT_EQ(cells.size(), 5u);
}
