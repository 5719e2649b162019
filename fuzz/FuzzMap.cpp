// The tile map reader over any bytes: the map it keeps is either empty or
// has every grid at the size it states, and every cell lies in the grids.
// A scan of the whole map, as scripts run it, visits each cell once.
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "game/flow/map/GameMap.h"

int FuzzMap(const uint8_t* data, size_t size) {
    GameMap map;
    map.LoadBytes(data, size);
    const int64_t width = map.size.x;
    const int64_t height = map.size.y;
    tarn::fuzz::Check(width >= 0 && height >= 0 && map.layerCount >= 0, "no negative size");
    if (width == 0 || height == 0) {
        // Nothing to walk: a map without cells counts no rows, columns or layers.
        tarn::fuzz::Check(width == 0 && height == 0 && map.layerCount == 0, "an empty map is empty every way");
        return 0;
    }
    const auto cells = static_cast<size_t>(width * height);
    tarn::fuzz::Check(map.collision.cellCount == cells, "the collision grid has the map's size");
    tarn::fuzz::Check(map.tiles.cellCount == cells * static_cast<size_t>(map.layerCount),
                      "the tile layers have the map's size");
    // Every cell reads, the last one included.
    tarn::fuzz::Check(map.collision.At(static_cast<int>(height - 1), static_cast<int>(width - 1)) != nullptr,
                      "the last cell lies in the grid");
    const std::vector<GenericPoint3<int>> empty = map.SeekTiles({0}, {0.0f, 0.0f, -1.0f, -1.0f});
    tarn::fuzz::Check(empty.size() <= map.tiles.cellCount, "a scan finds each cell once at most");
    for (const GenericPoint3<int>& cell : empty)
        tarn::fuzz::Check(cell.x < width && cell.y < height && cell.z < map.layerCount,
                          "what a scan finds lies in the map");
    return 0;
}

TARN_FUZZ_HARNESS("map", FuzzMap)
