/*
 * Keeps chart entries and their display texts in step with their values. Adding an entry names it,
 * sets its value, stores it under the next id and recomputes the largest value and the chart's
 * height; changing a value may average it with the previous one and recomputes the largest again.
 */
#include "engine/text/FrameChart.h"

#include <algorithm>

#include "engine/log/Format.h"
#include "engine/render/Primitives.h"

namespace {
constexpr int kChartTextSize = 12;
constexpr SDL_Color kValueGrey{100, 100, 100, 255};

std::string ValueText(float value) {
    return Format("%.2f", value);
}
}  // namespace

void FrameChart::Entry::Name(const std::string& value) {
    set = true;
    name = value;
    nameText = Text(name, kChartTextSize, SDL_Color{GetR(color), GetG(color), GetB(color), GetA(color)});
    valueText = Text("0", kChartTextSize, kValueGrey);
    // The value text is turned 90 degrees; its text is replaced by SetValue right after.
    valueText.SetRotation(90.0f);
}

void FrameChart::Entry::SetValue(float v) {
    set = true;
    value = v;
    valueText.SetText(ValueText(v));
}

int FrameChart::AddEntry(const std::string& name, uint32_t color, float value) {
    Entry entry;
    entry.color = color;
    entry.Name(name);
    entry.SetValue(value);
    const int id = nextId;
    entry.id = id;
    // Stored as a copy: the texts render themselves again.
    entries[id] = entry;
    RefreshMaximum();
    // Rows are fontSize + 4 apart and the last row adds one fontSize: with fontSize 12, entry id 3
    // makes the height at least 60.
    height = std::max(height, static_cast<float>(fontSize + 4) * static_cast<float>(id) + static_cast<float>(fontSize));
    ++nextId;
    return id;
}

bool FrameChart::SetValue(int id, float value) {
    const auto found = entries.find(id);
    if (found == entries.end() || !found->second.set)
        return false;
    Entry& entry = found->second;
    // With smoothing, a previous 10 and a new 20 store 15.
    if (smoothing)
        value = (entry.value + value) * 0.5f;
    entry.SetValue(value);
    RefreshMaximum();
    return true;
}

void FrameChart::RefreshMaximum() {
    // Starting from 0, a chart with no entries or only negative values shows 0.
    maximum = 0.0f;
    for (const auto& [id, entry] : entries)
        maximum = std::max(maximum, entry.value);
    maximumText.SetText(ValueText(maximum));
}
