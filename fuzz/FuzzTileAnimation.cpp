// The tile animation reader over any text, on a small map: the cells it
// lists lie in the map, and advancing them never leaves it.
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "game/flow/map/GameMap.h"
#include "tools/kelpmap/MapFile.h"

int FuzzTileAnimation(const uint8_t* data, size_t size) {
    // A 3 x 2 map of two layers whose tiles are 1 to 6.
    static const std::vector<uint8_t> mapBytes = [] {
        kelp::TileMapFile file = kelp::TileMapFile::Blank(3, 2, 2);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                file.Tile(0, x, y).value = file.Tile(1, x, y).value = static_cast<uint16_t>(1 + x + 3 * y);
        std::vector<uint8_t> bytes;
        std::string error;
        file.Build(bytes, error);
        return bytes;
    }();
    GameMap map;
    map.LoadBytes(mapBytes.data(), mapBytes.size());
    tarn::fuzz::Check(map.size.x == 3 && map.size.y == 2, "the harness's own map loads");
    map.LoadTileConfig(tarn::fuzz::WriteInput("map.anim", data, size));
    for (const GenericPoint3<int>& cell : map.animatedCells)
        tarn::fuzz::Check(cell.x >= 0 && cell.x < map.size.x && cell.y >= 0 && cell.y < map.size.y && cell.z >= 0 &&
                              cell.z < map.layerCount,
                          "animated cells lie in the map");
    for (int i = 0; i < 4; ++i)
        map.UpdateAnimatedTiles(0.2f);
    return 0;
}

TARN_FUZZ_HARNESS("tileanim", FuzzTileAnimation)
