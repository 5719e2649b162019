// kelp-pack OUT.kelp [FOLDER | NAME=FILE]...
// Packs every file below each FOLDER (named by its relative path) and each
// NAME=FILE pair into one resource package.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/kelppack/PackageWriter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.kelp [FOLDER | NAME=FILE]...\n", argv[0]);
        return 2;
    }
    kelp::PackageWriter writer;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t eq = arg.find('=');
        bool ok;
        if (eq != std::string::npos)
            ok = writer.AddFile(arg.substr(0, eq), arg.substr(eq + 1));
        else if (std::filesystem::is_directory(arg))
            ok = writer.AddFolder(arg);
        else
            ok = writer.AddFile(std::filesystem::path(arg).filename().string(), arg);
        if (!ok) {
            std::fprintf(stderr, "kelp-pack: %s\n", writer.Error().c_str());
            return 1;
        }
    }
    if (!writer.Write(argv[1])) {
        std::fprintf(stderr, "kelp-pack: %s\n", writer.Error().c_str());
        return 1;
    }
    return 0;
}
