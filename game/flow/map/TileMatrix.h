#pragma once
// The grids of a tile map: the three-dimensional matrix of tile cells
// (layer, row, column) and the two-dimensional grids of the collision layer
// and the merge marks. Each plane is stored row by row. Every access by
// coordinates checks them: an index outside its axis logs a warning and
// answers no cell, so nothing outside a grid is ever read or written.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

// One cell of a tile layer.
struct TileCell {
    // Time gathered by the animated-tile update since the tile last changed.
    float animTimer = 0.0f;
    // Index into the tileset, counted row by row.
    uint16_t tile = 0;
    uint16_t propertyCount = 0;
    // How the tile is drawn. Bits 0-1 quarter turns clockwise, bit 2
    // mirrors left-right, bit 3 upside down; a negative value hides the tile.
    int32_t transform = 0;
    // The cell's number as the map file (its last numeric property) or a
    // script (the angle it set the tile at) gave it. The file's number is
    // also the drawing transform; a script's angle is not.
    int32_t value = 0;
};

// One cell of the collision layer: what the spawner makes there.
struct CollisionCell {
    uint16_t id = 0;
    uint8_t stringCount = 0;
    uint8_t shortCount = 0;
    std::array<std::string, 4> strings;
    std::array<uint16_t, 3> shorts{};
};

namespace tilegrid {
// True when the index lies inside an axis of that size; otherwise logs the
// coordinate warning (axis 1 column, 2 row, 3 layer).
bool CheckAxis(int axis, int size, int index);
// A float coordinate truncated toward zero (NaN and far values stay out of
// any grid).
int Truncate(float value);
// Logs a failed grid allocation.
void ReportAllocationFailure(const std::exception& failure);

// Gives the grid `count` cells as T makes them. A grid that cannot be had
// is logged and left without cells: the game goes on without that map.
template <typename T>
bool Allocate(std::vector<T>& cells, size_t count) {
    try {
        cells.resize(count);
        return true;
    } catch (const std::exception& failure) {
        cells = {};
        ReportAllocationFailure(failure);
        return false;
    }
}
}  // namespace tilegrid

class TileMatrix {
public:
    TileMatrix() = default;
    // depth x height x width zero-filled cells; when they cannot be had the
    // failure is logged and the matrix has no cells (every size 0).
    TileMatrix(int depth, int height, int width);

    int64_t PlaneIndex(int row, int column) const { return static_cast<int64_t>(row) * width + column; }
    int64_t PlaneIndex(int row, float column) const { return PlaneIndex(row, tilegrid::Truncate(column)); }

    TileCell* At(int layer, int row, int column);
    const TileCell* At(int layer, int row, int column) const;
    TileCell* At(float layer, float row, float column) {
        return At(tilegrid::Truncate(layer), tilegrid::Truncate(row), tilegrid::Truncate(column));
    }

    int width = 0;
    int height = 0;
    int depth = 0;
    size_t cellCount = 0;
    std::vector<TileCell> cells;
};

template <typename T>
class TileGrid {
public:
    TileGrid() = default;
    // height x width cells as T makes them; on failure logged, no cells.
    TileGrid(int height, int width) {
        if (!tilegrid::Allocate(cells, static_cast<size_t>(height) * static_cast<size_t>(width)))
            return;
        this->height = height;
        this->width = width;
        cellCount = cells.size();
    }

    int64_t PlaneIndex(int row, int column) const { return static_cast<int64_t>(row) * width + column; }
    int64_t PlaneIndex(int row, float column) const { return PlaneIndex(row, tilegrid::Truncate(column)); }

    T* At(int row, int column) {
        // Both axes are checked (and warned about) before either is used.
        const bool rowInside = tilegrid::CheckAxis(2, height, row);
        const bool columnInside = tilegrid::CheckAxis(1, width, column);
        if (!rowInside || !columnInside)
            return nullptr;
        return &cells[static_cast<size_t>(PlaneIndex(row, column))];
    }
    const T* At(int row, int column) const { return const_cast<TileGrid*>(this)->At(row, column); }

    int width = 0;
    int height = 0;
    size_t cellCount = 0;
    std::vector<T> cells;
};
