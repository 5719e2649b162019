#pragma once
// Reads the map maker's text source into a tile map (see kSourceFormat).
#include <string>

#include "tools/kelpmap/MapFile.h"

namespace kelp {

// The source format, as the tool's usage text tells it.
extern const char* const kSourceFormat;

// Parses a whole source. False with "line N: reason" in `error` on the first
// mistake; `map` is then unspecified.
bool ParseMapSource(const std::string& text, TileMapFile& map, std::string& error);

}  // namespace kelp
