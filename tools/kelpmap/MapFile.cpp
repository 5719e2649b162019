/*
 * Serialises a TileMapFile into the binary tile map layout. Build writes the optional magic and
 * version, then the header. It then hands each tile layer, the collision layer and, for versioned
 * files, the camera layer to PutLayer. Write builds the bytes first and only then creates the
 * file. A failed check ends Build with the reason in error, and out keeps the bytes written up to
 * that point.
 */
#include "tools/kelpmap/MapFile.h"

#include <cstdio>

namespace kelp {
namespace {

// Little-endian, low byte first: 0x1234 becomes 34 12.
void PutU16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    // Little-endian over four bytes: 0x01020304 becomes 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

bool PutLayer(std::vector<uint8_t>& out, const MapLayer& layer, int width, int height, const std::string& what,
              std::string& error) {
    // Checked before any cell is read, so the index below stays inside the vector.
    if (layer.cells.size() != static_cast<size_t>(width) * height) {
        error = what + " holds " + std::to_string(layer.cells.size()) + " cells, not " + std::to_string(width) +
                " x " + std::to_string(height);
        return false;
    }
    // Column by column: all rows of column 0 first.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            // Memory holds rows, y × width + x, while the file takes columns. With width 2 and
            // height 2 the order is index 0, 2, 1, 3.
            const MapCell& cell = layer.cells[static_cast<size_t>(y) * width + x];
            if (cell.properties.size() > 0xFFFF) {
                error = what + ": more than 65535 properties in one cell";
                return false;
            }
            PutU16(out, cell.value);
            PutU16(out, static_cast<uint16_t>(cell.properties.size()));
            for (const MapProperty& property : cell.properties) {
                out.push_back(property.type);
                if (property.type == 1) {
                    // The signed number is written as its two's-complement bits, so -1 becomes FF
                    // FF FF FF.
                    PutU32(out, static_cast<uint32_t>(property.number));
                } else if (property.type == 2) {
                    // The length is stored in one byte, so 255 is the most a text can have.
                    if (property.text.size() > 255) {
                        error = what + ": the text \"" + property.text + "\" is longer than 255 bytes";
                        return false;
                    }
                    out.push_back(static_cast<uint8_t>(property.text.size()));
                    out.insert(out.end(), property.text.begin(), property.text.end());
                }
            }
        }
    return true;
}

}  // namespace

TileMapFile TileMapFile::Blank(uint16_t width, uint16_t height, int layerCount) {
    TileMapFile map;
    map.width = width;
    map.height = height;
    const size_t cells = static_cast<size_t>(width) * height;
    // Every tile layer, the collision layer and the camera layer each get width × height cells
    // holding value 0 and no properties.
    map.layers.assign(static_cast<size_t>(layerCount), MapLayer{std::vector<MapCell>(cells)});
    map.collision.cells.assign(cells, MapCell{});
    map.camera.cells.assign(cells, MapCell{});
    return map;
}

bool TileMapFile::Build(std::vector<uint8_t>& out, std::string& error) const {
    // Cleared first, so a reused buffer never carries old bytes into a new build.
    out.clear();
    if (layers.size() > 0xFFFF) {
        error = "more than 65535 tile layers";
        return false;
    }
    if (magic) {
        out.insert(out.end(), {'T', 'E', 'M'});
        out.push_back(version);
    }
    // A version 0 file with the magic, and a file with no magic at all, both leave out the
    // collision layer count and the camera layer.
    const bool versioned = magic && version != 0;
    PutU16(out, width);
    PutU16(out, height);
    if (versioned)
        PutU16(out, collisionLayerCount);
    // The earlier 65535 check lets this cast keep the real count.
    PutU16(out, static_cast<uint16_t>(layers.size()));
    PutU32(out, 0);  // reserved
    for (size_t l = 0; l < layers.size(); ++l)
        if (!PutLayer(out, layers[l], width, height, "tile layer " + std::to_string(l), error))
            return false;
    if (!PutLayer(out, collision, width, height, "the collision layer", error))
        return false;
    if (versioned && !PutLayer(out, camera, width, height, "the camera layer", error))
        return false;
    return true;
}

bool TileMapFile::Write(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes;
    if (!Build(bytes, error))
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose runs even after a short write, and a failed close also counts, since buffered bytes
    // may only reach the disk on close.
    written = std::fclose(file) == 0 && written;
    if (!written)
        error = "cannot write " + path;
    return written;
}

}  // namespace kelp
