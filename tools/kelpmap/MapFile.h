#pragma once
// Builds binary tile map files. Layout, all integers little-endian:
//   "TEM", version u8 (both left out in the oldest files, which count as
//   version 0), width u16, height u16, collision layer count u16 (only when
//   the version is not 0), tile layer count u16, 4 reserved bytes;
//   then each tile layer, the collision layer and (version not 0) the camera
//   layer, each as width x height cell records stored column by column
//   (x outer, y inner). A cell record is a u16 value (tile number, cell id or
//   camera-block flag), a u16 property count and the properties: a u8 type,
//   then for type 1 four bytes (a signed 32-bit number), for type 2 a u8
//   length and that many bytes of text, for any other type nothing.
#include <cstdint>
#include <string>
#include <vector>

namespace kelp {

struct MapProperty {
    // 1 number, 2 text; any other type is written as its bare type byte.
    uint8_t type = 1;
    int32_t number = 0;
    std::string text;

    static MapProperty Number(int32_t value) { return {1, value, {}}; }
    static MapProperty Text(std::string value) { return {2, 0, std::move(value)}; }
};

struct MapCell {
    uint16_t value = 0;
    std::vector<MapProperty> properties;
};

// The cells of one layer, row by row in memory (index y x width + x).
struct MapLayer {
    std::vector<MapCell> cells;
};

struct TileMapFile {
    // Without the magic the file starts at the width and has no version.
    bool magic = true;
    uint8_t version = 1;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t collisionLayerCount = 1;
    std::vector<MapLayer> layers;
    MapLayer collision;
    // Written only when the version is not 0.
    MapLayer camera;

    // A map of the size with `layerCount` tile layers, every cell 0.
    static TileMapFile Blank(uint16_t width, uint16_t height, int layerCount);

    MapCell& Tile(int layer, int x, int y) { return layers.at(layer).cells.at(Index(x, y)); }
    MapCell& Collision(int x, int y) { return collision.cells.at(Index(x, y)); }
    MapCell& Camera(int x, int y) { return camera.cells.at(Index(x, y)); }

    // The file's bytes; false (with the reason in `error`) when a layer does
    // not hold width x height cells, there are more than 65535 layers, a
    // cell has more than 65535 properties or a text is longer than 255 bytes.
    bool Build(std::vector<uint8_t>& out, std::string& error) const;
    bool Write(const std::string& path, std::string& error) const;

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width + static_cast<size_t>(x); }
};

}  // namespace kelp
