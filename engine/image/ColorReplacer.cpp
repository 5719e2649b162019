/*
 * AddReplacer fills two maps in step. Get swaps a colour only when it is flagged present and has a
 * target; otherwise it returns the colour unchanged.
 */
#include "engine/image/ColorReplacer.h"

void ColorReplacer::AddReplacer(uint32_t from, uint32_t to) {
    present[from] = true;
    replacement[from] = to;
}

uint32_t ColorReplacer::Get(uint32_t color) const {
    const auto flag = present.find(color);
    if (flag == present.end() || !flag->second)
        return color;
    const auto target = replacement.find(color);
    return target == replacement.end() ? color : target->second;
}

void ColorReplacer::clear() {
    present.clear();
    replacement.clear();
}
