// kelp-map SOURCE OUT
// Writes the binary tile map for a map source (a text file a person edits;
// its format is printed with the usage).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/kelpmap/MapSource.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE OUT\nWrites the binary tile map for a map source.\n\n%s", argv[0],
                     kelp::kSourceFormat);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "kelp-map: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    kelp::TileMapFile map;
    std::string error;
    if (!kelp::ParseMapSource(text.str(), map, error)) {
        std::fprintf(stderr, "kelp-map: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!map.Write(argv[2], error)) {
        std::fprintf(stderr, "kelp-map: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
