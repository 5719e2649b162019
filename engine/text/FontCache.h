#pragma once
// The TrueType fonts opened by texts, shared by every text with the same
// font file and point size. The cache owns the fonts.
#include <SDL_ttf.h>

#include <string>
#include <unordered_map>

using FontCacheTable = std::unordered_map<std::string, TTF_Font*>;

FontCacheTable& GetFontCache();

// The cache key of a font file (path or package address) at a point size.
// The size stands after a '#': it is the part after the last '#' and holds
// no '#' itself, so two different files and sizes never share a key.
std::string FontCacheKey(const std::string& path, int size);

// Closes every cached font and empties the cache. Once the font library is
// shut down the fonts went with it: the cache is only emptied.
void CloseFontCache();
