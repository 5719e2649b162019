/*
 * Keeps one process-wide table of open fonts by key; closing calls TTF_CloseFont only while the
 * font library is still initialised.
 */
#include "engine/text/FontCache.h"

FontCacheTable& GetFontCache() {
    static FontCacheTable cache;
    return cache;
}

std::string FontCacheKey(const std::string& path, int size) {
    return path + "#" + std::to_string(size);
}

void CloseFontCache() {
    FontCacheTable& cache = GetFontCache();
    if (TTF_WasInit()) {
        for (auto& [key, font] : cache)
            TTF_CloseFont(font);
    }
    cache.clear();
}
