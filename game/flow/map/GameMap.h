#pragma once
// A level's tile map: the tile layers that are drawn, the collision layer
// whose cells tell the spawner what to make, and the camera blocks, read
// once from a binary tile map file, with the tile animations of the level's
// animation file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/GenericPoint.h"
#include "engine/math/GenericRect.h"
#include "game/flow/map/TileMatrix.h"

class Tileset;

// One line of a tile animation file: tile `id` turns into `next` once it
// has shown for longer than `delay`.
struct TileAnimation {
    int32_t id = 0;
    int32_t next = 0;
    float delay = 0.0f;
};

// The cells a layer drawing visits: columns [firstColumn, endColumn), rows
// [firstRow, endRow).
struct CellRange {
    int firstColumn = 0;
    int firstRow = 0;
    int endColumn = 0;
    int endRow = 0;
};

// The cells under the camera rectangle, two more before it and one more
// after it on each axis, inside a map of the size.
CellRange VisibleCellRange(const GenericRect<int>& camera, GenericPoint<int> mapSize);

class GameMap {
public:
    GameMap() = default;
    // Reads the map file, then the animation file (each a package address
    // or a plain path).
    GameMap(const std::string& mapFile, const std::string& animationFile);

    // Reads a binary tile map. Past the end of the data every number reads
    // 0, so a file cut short ends in empty cells. A file that cannot be
    // opened, whose header is past the bounds below or counts rows, columns
    // or layers of a map without cells, or whose grids cannot be allocated
    // leaves the map empty (0 x 0, no grids); a refused file is named in
    // one log line.
    void LoadFile(const std::string& path);
    // The most tile positions (width x height) and tile-layer cells
    // (width x height x layers) a map may have: its grids then take some
    // 210 MB at most.
    static constexpr uint64_t kMostPositions = uint64_t{1} << 20;
    static constexpr uint64_t kMostTileCells = uint64_t{1} << 22;
    // The same reading, from the file's bytes; `name` names them in the log.
    void LoadBytes(const uint8_t* data, size_t size, const std::string& name = "map bytes");
    // Reads the tile animations and lists the cells that show an animated
    // tile. A missing file gives none, and so does a file whose records
    // would list more than kMostAnimatedPlaces places (logged).
    void LoadTileConfig(const std::string& path);
    // Advances every animated cell by the frame's time step. Each place
    // costs the same whatever the number of records: the records that can
    // fire for a tile are sorted out once, at load.
    void UpdateAnimatedTiles(float dt);
    // A cell matching several records is listed once per record; beyond
    // this many places in all a frame would take too long.
    static constexpr size_t kMostAnimatedPlaces = size_t{1} << 20;
    // Draws the cells of a tile layer under the camera from the tileset,
    // one batch of quads on one texture.
    void RenderLayer(const Tileset& tileset, int layer);
    // Turns every collision cell into the objects it asks for, in the
    // running state's pools, then joins the plain solid cells into blocks.
    // The boss type is the level's.
    void SpawnObjects(const std::string& bossType);
    // Joins the marked solid cells into as few blocks as runs allow.
    void MergeSolidCells();

    // --- Searching and changing cells while the level runs.
    // Every cell whose tile is one of `wanted`, as (column, row, layer), in
    // layer, row, column order. The area's x and y are the first column and
    // row, its w and h the column and row the scan stops before (-1: the
    // map's width or height). Where the area reaches outside the map one
    // coordinate warning per axis is logged and nothing there is read.
    std::vector<GenericPoint3<int>> SeekTiles(const std::vector<int32_t>& wanted, GenericRect<float> area) const;
    // Puts the tile (its low 16 bits) into the cell, turned by the angle
    // (degrees, to the nearest quarter turn clockwise) and mirrored by the
    // flip (1 left-right, 2 upside down, 3 both); the cell's value becomes
    // the angle. The next frame draws it. False, changing nothing, for a
    // cell outside the map.
    bool SetTile(int column, int row, int layer, int32_t tile, int32_t angle, int32_t flip);
    // The drawing transform of a tile turned by the angle and mirrored by
    // the flip.
    static int32_t TileTransform(int32_t angle, int32_t flip);

    // Width and height in tiles.
    GenericPoint<int> size{0, 0};
    std::vector<TileAnimation> tileAnimations;
    // (column, row, layer) of each cell that animates, in the order found.
    std::vector<GenericPoint3<int>> animatedCells;
    int32_t layerCount = 0;
    TileMatrix tiles;
    TileGrid<CollisionCell> collision;
    // Plain solid cells the spawner leaves for joining into larger blocks.
    TileGrid<uint8_t> mergeMarks;
    // The top-left pixels of the camera layer's blocks, for the level to
    // take over when it begins.
    std::vector<GenericPoint<float>> cameraBlocks;

private:
    void Clear();
    bool ReportMissingLayer(int layer);

    // Layers drawn that the map does not have, each reported once.
    std::vector<int> reportedLayers;

    // The records that can fire for one tile: those whose delay is below
    // the delays of every earlier record of the tile, in file order, so
    // their delays fall. At a given time the first record of the file that
    // fires is the first of these whose delay is passed.
    struct TileStep {
        float delay;
        int32_t next;
    };
    // The steps of all tiles, tile by tile; those of tile t are
    // [stepStart[t], stepStart[t + 1]) for the tiles up to the highest
    // that has records.
    std::vector<TileStep> tileSteps;
    std::vector<uint32_t> stepStart;
    const TileStep* FiringStep(uint16_t tile, float time) const;
};
