// Searching a loaded map's cells and changing them while the level runs.
// The layers are drawn from the cells every frame, so a changed cell shows
// from the next frame on.
#include <algorithm>
#include <climits>
#include <cmath>

#include "game/flow/map/GameMap.h"

namespace {

// A coordinate a script gave, truncated toward zero and held where the
// scan bounds below cannot overflow; NaN counts as 0.
int64_t Whole(float value) {
    if (std::isnan(value))
        return 0;
    constexpr double kLimit = 1e12;
    return static_cast<int64_t>(std::clamp(static_cast<double>(value), -kLimit, kLimit));
}

// The part [first, end) of the scan on one axis that lies inside [0, size),
// with one coordinate warning for each side of it that lies outside.
void ClipScan(int axis, int size, int64_t first, int64_t end, int& from, int& to) {
    from = static_cast<int>(std::clamp<int64_t>(first, 0, size));
    to = static_cast<int>(std::clamp<int64_t>(end, from, size));
    if (first >= end)
        return;
    if (first < 0)
        tilegrid::CheckAxis(axis, size, static_cast<int>(std::max<int64_t>(first, INT32_MIN)));
    if (end > size) {
        const int64_t outside = std::max<int64_t>(first, size);
        tilegrid::CheckAxis(axis, size, static_cast<int>(std::min<int64_t>(outside, INT32_MAX)));
    }
}

}  // namespace

std::vector<GenericPoint3<int>> GameMap::SeekTiles(const std::vector<int32_t>& wanted, GenericRect<float> area) const {
    std::vector<GenericPoint3<int>> found;
    const int64_t endColumn = area.w == -1.0f ? tiles.width : Whole(area.w);
    const int64_t endRow = area.h == -1.0f ? tiles.height : Whole(area.h);
    const int64_t firstColumn = Whole(area.x);
    const int64_t firstRow = Whole(area.y);
    if (wanted.empty() || tiles.depth <= 0 || firstColumn >= endColumn || firstRow >= endRow)
        return found;
    // A scan that reaches outside the map would log a warning for every
    // cell out there: a huge area would hold the game for as long. One
    // warning per side says the same.
    int columnFrom = 0;
    int columnTo = 0;
    int rowFrom = 0;
    int rowTo = 0;
    ClipScan(1, tiles.width, firstColumn, endColumn, columnFrom, columnTo);
    ClipScan(2, tiles.height, firstRow, endRow, rowFrom, rowTo);
    if (columnFrom >= columnTo || rowFrom >= rowTo)
        return found;
    for (int layer = 0; layer < tiles.depth; ++layer)
        for (int row = rowFrom; row < rowTo; ++row)
            for (int column = columnFrom; column < columnTo; ++column) {
                const TileCell* cell = tiles.At(layer, row, column);
                if (std::find(wanted.begin(), wanted.end(), static_cast<int32_t>(cell->tile)) != wanted.end())
                    found.emplace_back(column, row, layer);
            }
    return found;
}

int32_t GameMap::TileTransform(int32_t angle, int32_t flip) {
    // Nearest quarter turn, counted clockwise, 0 to 3.
    const int64_t quarters = static_cast<int64_t>(std::floor(static_cast<double>(angle) / 90.0 + 0.5));
    const auto turns = static_cast<int32_t>(((quarters % 4) + 4) % 4);
    return turns | ((flip & 3) << 2);
}

bool GameMap::SetTile(int column, int row, int layer, int32_t tile, int32_t angle, int32_t flip) {
    if (column < 0 || column >= tiles.width || row < 0 || row >= tiles.height || layer < 0 || layer >= tiles.depth)
        return false;
    TileCell* cell = tiles.At(layer, row, column);
    cell->tile = static_cast<uint16_t>(tile & 0xFFFF);
    cell->value = angle;
    cell->transform = TileTransform(angle, flip);
    return true;
}
