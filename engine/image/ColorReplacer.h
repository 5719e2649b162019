#pragma once
#include <cstdint>
#include <map>
#include "engine/core/ScriptTracked.h"

// Maps exact 32-bit colours (r in the low byte, a in the high byte: an RGBA
// pixel read as a little-endian word) to replacement colours. Images loaded
// through one are recoloured once, before they are uploaded.
class ColorReplacer : public ScriptTracked {
public:
    // A later call for the same colour replaces the earlier target.
    void AddReplacer(uint32_t from, uint32_t to);
    // The replacement of the colour, or the colour itself. Replacements are
    // not chained.
    uint32_t Get(uint32_t color) const;
    void clear();

    std::map<uint32_t, bool> present;
    std::map<uint32_t, uint32_t> replacement;
};
