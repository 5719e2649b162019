/*
 * Joins a relative path onto the base folder: the folder set through SetBasePath if there is one,
 * else the executable's folder, asked of SDL once and cached.
 */
#include "engine/io/BasePath.h"

#include <SDL.h>

namespace {
std::string& Override() {
    static std::string folder;
    return folder;
}

const std::string& ExecutableFolder() {
    static const std::string folder = [] {
        std::string out;
        if (char* base = SDL_GetBasePath()) {
            out = base;
            SDL_free(base);
        }
        // Without a reported folder, paths stay relative to the working folder.
        return out;
    }();
    return folder;
}
}  // namespace

std::string GetBasePath(const std::string& path) {
    const std::string& folder = Override().empty() ? ExecutableFolder() : Override();
    return folder + path;
}

void SetBasePath(const std::string& folder) {
    Override() = folder;
    // A trailing slash is added, so "tmp/case" joined with "a.txt" gives "tmp/case/a.txt".
    if (!folder.empty() && folder.back() != '/')
        Override() += '/';
}
