// The tile map reader over any bytes: the map it keeps is either empty or
// has every grid at the size it states, and every cell lies in the grids.
#include "fuzz/FuzzHarness.h"
#include "game/flow/map/GameMap.h"

int FuzzMap(const uint8_t* data, size_t size) {
    GameMap map;
    map.LoadBytes(data, size);
    const int64_t width = map.size.x;
    const int64_t height = map.size.y;
    tarn::fuzz::Check(width >= 0 && height >= 0 && map.layerCount >= 0, "no negative size");
    if (width == 0 || height == 0)
        return 0;
    const auto cells = static_cast<size_t>(width * height);
    tarn::fuzz::Check(map.collision.cellCount == cells, "the collision grid has the map's size");
    tarn::fuzz::Check(map.tiles.cellCount == cells * static_cast<size_t>(map.layerCount),
                      "the tile layers have the map's size");
    // Every cell reads, the last one included.
    tarn::fuzz::Check(map.collision.At(static_cast<int>(height - 1), static_cast<int>(width - 1)) != nullptr,
                      "the last cell lies in the grid");
    return 0;
}

TARN_FUZZ_HARNESS("map", FuzzMap)
