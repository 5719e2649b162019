#pragma once
// Tile maps for the map tests: built with the map maker's library, written
// to the test's base folder and read back through GameMap, with what the
// reading logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/map/GameMap.h"
#include "tests/support/TestFiles.h"
#include "tools/kelpmap/MapFile.h"
#include "tools/kelpmap/MapSource.h"

namespace tarn::test {

using Bytes = std::vector<uint8_t>;

inline Bytes BuildMap(const kelp::TileMapFile& map) {
    Bytes bytes;
    std::string error;
    EXPECT_TRUE(map.Build(bytes, error)) << error;
    return bytes;
}

inline kelp::TileMapFile ParseSource(const std::string& source) {
    kelp::TileMapFile map;
    std::string error;
    EXPECT_TRUE(kelp::ParseMapSource(source, map, error)) << error;
    return map;
}

// The map read from the bytes (through a file) and the log of the reading.
struct LoadedMap {
    GameMap map;
    std::string log;
};

inline void LoadInto(LoadedMap& loaded, const Bytes& bytes, const std::string& animation = "") {
    WriteFile("map.tem", bytes);
    WriteText("map.anim", animation);
    testing::internal::CaptureStdout();
    loaded.map.LoadFile("map.tem");
    loaded.map.LoadTileConfig("map.anim");
    loaded.log = testing::internal::GetCapturedStdout();
}

// Little-endian pieces of hand-made map bytes.
inline void PutU16(Bytes& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFF));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutI32(Bytes& out, int32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

}  // namespace tarn::test
