#include "game/flow/map/GameMap.h"

#include "engine/io/FileReader.h"
#include "engine/log/Console.h"

namespace {

constexpr const char* kLoadTag = "GameMap::LoadFile";

// Little-endian numbers from the file's bytes; past the end every number
// reads 0, so a file that stops early ends in empty cells.
class MapBytes {
public:
    MapBytes(const uint8_t* data, size_t size) : data(data), size(size) {}

    uint8_t U8() {
        if (position >= size)
            return 0;
        return data[position++];
    }
    uint16_t U16() {
        const uint16_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    int32_t I32() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(U8()) << (8 * i);
        return static_cast<int32_t>(value);
    }
    void Skip(size_t count) { position = count < size - position ? position + count : size; }
    void Seek(size_t to) { position = to < size ? to : size; }
    bool AtEnd() const { return position >= size; }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

enum class LayerKind { Tile, Collision, Camera };

void ReportUnknownType(uint8_t type) {
    ConsoleWriteText("[Map] Unknow type ");
    ConsoleWriteUInt(type);
    ConsoleWriteText("\n");
}

// A text property: exactly the bytes stored, up to the first zero byte.
std::string ReadText(MapBytes& bytes) {
    const uint8_t length = bytes.U8();
    std::string text;
    bool ended = false;
    for (int i = 0; i < length; ++i) {
        const char c = static_cast<char>(bytes.U8());
        if (c == '\0')
            ended = true;
        if (!ended)
            text.push_back(c);
    }
    return text;
}

// Reads the properties of one cell. `tile` is the tile cell (tile layers),
// `target` the collision cell the property lands in (collision and camera
// layers).
void ReadProperties(MapBytes& bytes, uint16_t count, LayerKind kind, TileCell* tile, CollisionCell* target) {
    for (uint16_t i = 0; i < count; ++i) {
        // Once the data has run out every property would be an empty one of
        // type 0: nothing more can change in this cell.
        if (bytes.AtEnd())
            return;
        const uint8_t type = bytes.U8();
        if (type == 1) {
            const int32_t value = bytes.I32();
            if (kind == LayerKind::Tile) {
                tile->transform = value;
                tile->value = value;
            } else if (kind == LayerKind::Collision) {
                // A fourth or later number goes to slot 0 again.
                const int slot = target->shortCount < 3 ? target->shortCount : 0;
                target->shorts[static_cast<size_t>(slot)] = static_cast<uint16_t>(value & 0xFFFF);
                if (target->shortCount < 255)
                    ++target->shortCount;
            } else {
                target->shorts[0] = static_cast<uint16_t>(value & 0xFFFF);
            }
        } else if (type == 2) {
            std::string text = ReadText(bytes);
            // A cell holds four texts; any further one is read past and dropped.
            if (kind == LayerKind::Collision && target->stringCount < target->strings.size())
                target->strings[target->stringCount++] = std::move(text);
        } else {
            ReportUnknownType(type);
        }
    }
}

}  // namespace

GameMap::GameMap(const std::string& mapFile, const std::string& animationFile) {
    LoadFile(mapFile);
    LoadTileConfig(animationFile);
}

void GameMap::Clear() {
    size = {0, 0};
    layerCount = 0;
    tiles = TileMatrix();
    collision = TileGrid<CollisionCell>();
    mergeMarks = TileGrid<uint8_t>();
    cameraBlocks.clear();
}

void GameMap::LoadFile(const std::string& path) {
    FileReader reader;
    if (!reader.Open(path, true) || !reader.LoadToMemory())
        return;
    LoadBytes(reader.GetMemory(), static_cast<size_t>(reader.GetSize()), path);
    reader.Close();
}

void GameMap::LoadBytes(const uint8_t* data, size_t length, const std::string& name) {
    Clear();
    MapBytes bytes(data, length);
    uint8_t version = 0;
    const uint8_t m0 = bytes.U8();
    const uint8_t m1 = bytes.U8();
    const uint8_t m2 = bytes.U8();
    if (m0 == 'T' && m1 == 'E' && m2 == 'M') {
        version = bytes.U8();
        ConsoleWriteText("Map version: ");
        ConsoleWriteUInt(version);
        ConsoleWriteText("\n");
    } else {
        bytes.Seek(0);
    }
    const int width = bytes.U16();
    const int height = bytes.U16();
    int collisionLayers = 1;
    if (version != 0)
        collisionLayers = bytes.U16();
    const int layers = bytes.U16();
    PrintTaggedF(kLoadTag, "[Map] Size: %d x %d with %d layers and %d clayers", width, height, layers,
                 collisionLayers);
    bytes.Skip(4);

    // A file that stops early loads, its missing cells empty; only what no
    // file could make playable is refused before anything is allocated or
    // walked for it. A header past the bounds asks for grids the machine
    // may not have (up to petabytes, from ten bytes). A map without cells
    // (no column or no row) that still counts rows, columns or layers would
    // have every walk over the map go through them for nothing: a few bytes
    // would cost seconds.
    const uint64_t positions = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (positions > kMostPositions || positions * static_cast<uint64_t>(layers) > kMostTileCells) {
        PrintTaggedF(kLoadTag,
                     "[Map] %s: a map of %d x %d tiles with %d layers is larger than a map may be; not loaded",
                     name.c_str(), width, height, layers);
        return;
    }
    if ((width == 0 || height == 0) && (width != 0 || height != 0 || layers != 0)) {
        PrintTaggedF(kLoadTag, "[Map] %s: a map of %d x %d tiles with %d layers has no cells; not loaded",
                     name.c_str(), width, height, layers);
        return;
    }

    tiles = TileMatrix(layers, height, width);
    if (tiles.cellCount != static_cast<size_t>(layers) * width * height) {
        Clear();
        return;
    }
    size = {width, height};
    layerCount = layers;
    for (int l = 0; l < layers; ++l)
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                TileCell& cell = tiles.cells[static_cast<size_t>(l) * width * height + static_cast<size_t>(y) * width +
                                             static_cast<size_t>(x)];
                cell.tile = bytes.U16();
                cell.propertyCount = bytes.U16();
                ReadProperties(bytes, cell.propertyCount, LayerKind::Tile, &cell, nullptr);
            }

    PrintTagged(kLoadTag, "[Map] Loading collision layer");
    collision = TileGrid<CollisionCell>(height, width);
    mergeMarks = TileGrid<uint8_t>(height, width);
    const size_t planeCells = static_cast<size_t>(width) * height;
    if (collision.cellCount != planeCells || mergeMarks.cellCount != planeCells) {
        Clear();
        return;
    }
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) {
            const size_t index = static_cast<size_t>(y) * width + static_cast<size_t>(x);
            CollisionCell& cell = collision.cells[index];
            cell.id = bytes.U16();
            mergeMarks.cells[index] = 0;
            ReadProperties(bytes, bytes.U16(), LayerKind::Collision, nullptr, &cell);
        }

    if (version != 0) {
        PrintTagged(kLoadTag, "[Map] Loading camera layer");
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y) {
                if (bytes.U16() != 0)
                    cameraBlocks.emplace_back(16.0f * static_cast<float>(x), 16.0f * static_cast<float>(y));
                CollisionCell& cell = collision.cells[static_cast<size_t>(y) * width + static_cast<size_t>(x)];
                ReadProperties(bytes, bytes.U16(), LayerKind::Camera, nullptr, &cell);
            }
    }
    PrintTagged(kLoadTag, "[Map] Done");
}
