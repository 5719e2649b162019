/*
 * Bounds checks, float truncation and allocation logging for the tile grids, plus the layered
 * matrix's constructor and lookups. Lookups pass every axis through CheckAxis, which logs each
 * index outside its axis, and answer null if any axis fails. After a failed allocation all sizes
 * stay 0, so every lookup fails.
 */
#include "game/flow/map/TileMatrix.h"

#include <cmath>

#include "engine/log/Console.h"

namespace tilegrid {

bool CheckAxis(int axis, int size, int index) {
    if (index >= 0 && index < size)
        return true;
    ConsoleWriteText("[Warning] Acessing coordinate ");
    ConsoleWriteUInt(static_cast<uint32_t>(axis));
    ConsoleWriteText(" wich has size of ");
    ConsoleWriteUInt(static_cast<uint32_t>(size));
    ConsoleWriteText(" and requested position ");
    // The index is printed unsigned, so -1 shows as 4294967295.
    ConsoleWriteUInt(static_cast<uint32_t>(index));
    ConsoleWriteText("\n");
    return false;
}

int Truncate(float value) {
    // Anything beyond the int range (or NaN) is outside every grid anyway.
    if (!(std::fabs(value) < 2147483520.0f))
        return -1;
    return static_cast<int>(value);
}

void ReportAllocationFailure(const std::exception& failure) {
    ConsoleWriteText("Allocation failed: ");
    ConsoleWriteText(failure.what());
    ConsoleWriteText("\n");
}

}  // namespace tilegrid

TileMatrix::TileMatrix(int depth, int height, int width) {
    if (!tilegrid::Allocate(cells, static_cast<size_t>(depth) * static_cast<size_t>(height) * static_cast<size_t>(width)))
        return;
    this->depth = depth;
    this->height = height;
    this->width = width;
    cellCount = cells.size();
}

TileCell* TileMatrix::At(int layer, int row, int column) {
    const bool layerInside = tilegrid::CheckAxis(3, depth, layer);
    const bool rowInside = tilegrid::CheckAxis(2, height, row);
    const bool columnInside = tilegrid::CheckAxis(1, width, column);
    if (!layerInside || !rowInside || !columnInside)
        return nullptr;
    // Layer planes follow one another: width 10, height 5, layer 2, row 3, column 4 gives 100 + 34
    // = 134.
    return &cells[static_cast<size_t>(layer) * static_cast<size_t>(width) * static_cast<size_t>(height) +
                  static_cast<size_t>(PlaneIndex(row, column))];
}

const TileCell* TileMatrix::At(int layer, int row, int column) const {
    return const_cast<TileMatrix*>(this)->At(layer, row, column);
}
