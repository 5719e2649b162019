// Tile animations: the records of the animation file and the cells they
// move on.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/io/FileReader.h"
#include "engine/log/Console.h"
#include "game/flow/map/GameMap.h"

namespace {

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// The leading whole number of the text; `fallback` when it has none.
int32_t LeadingInt(std::string_view text, int32_t fallback) {
    text = TrimLeft(text);
    int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

float LeadingFloat(std::string_view text) {
    text = TrimLeft(text);
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0f;
}

// "id=next,delay;" and anything after the ';' ignored. A part whose mark
// is missing runs to the end of the line and the parts after it are empty.
// An id that is not a number matches no tile; a missing or unreadable next
// tile or delay reads 0.
TileAnimation ParseRecord(std::string_view line) {
    auto cut = [&line](char mark) {
        const size_t at = line.find(mark);
        const std::string_view part = line.substr(0, at);
        line = at == std::string_view::npos ? std::string_view() : line.substr(at + 1);
        return part;
    };
    TileAnimation record;
    record.id = LeadingInt(cut('='), -1);
    record.next = LeadingInt(cut(','), 0);
    record.delay = LeadingFloat(cut(';'));
    return record;
}

}  // namespace

void GameMap::LoadTileConfig(const std::string& path) {
    tileAnimations.clear();
    animatedCells.clear();
    tileSteps.clear();
    stepStart.clear();
    FileReader reader;
    if (reader.Open(path, true) && reader.LoadToMemory()) {
        const auto* data = reinterpret_cast<const char*>(reader.GetMemory());
        const std::string_view text(data, static_cast<size_t>(reader.GetSize()));
        std::string line;
        // Only lines closed by a line feed count: a last line without one
        // is left out.
        for (const char c : text) {
            if (c == '\r')
                continue;
            if (c != '\n') {
                line.push_back(c);
                continue;
            }
            if (line.size() > 3)
                tileAnimations.push_back(ParseRecord(line));
            line.clear();
        }
        reader.Close();
    }
    // How many records each tile matches (a cell holds a 16-bit tile: no
    // other id matches any), and the records that can fire for it.
    std::vector<uint32_t> matches;
    std::vector<std::vector<TileStep>> steps;
    for (const TileAnimation& record : tileAnimations) {
        if (record.id < 0 || record.id > 0xFFFF)
            continue;
        const auto tile = static_cast<size_t>(record.id);
        if (tile >= matches.size()) {
            matches.resize(tile + 1, 0);
            steps.resize(tile + 1);
        }
        ++matches[tile];
        // A record whose delay is not below an earlier one's never fires
        // first: the earlier one fires whenever it would. A delay that is
        // no number never passes.
        std::vector<TileStep>& own = steps[tile];
        if (!std::isnan(record.delay) && (own.empty() || record.delay < own.back().delay))
            own.push_back({record.delay, record.next});
    }
    const auto matchesOf = [&matches](uint16_t tile) -> size_t { return tile < matches.size() ? matches[tile] : 0; };
    size_t places = 0;
    for (int l = 0; l < tiles.depth; ++l)
        for (int y = 0; y < tiles.height; ++y)
            for (int x = 0; x < tiles.width; ++x)
                places += matchesOf(tiles.At(l, y, x)->tile);
    if (places > kMostAnimatedPlaces) {
        PrintTaggedF("GameMap::LoadTileConfig",
                     "The tile animations of %s would move %zu places, more than %zu; none is loaded", path, places,
                     kMostAnimatedPlaces);
        tileAnimations.clear();
        return;
    }
    stepStart.assign(steps.size() + 1, 0);
    for (size_t tile = 0; tile < steps.size(); ++tile) {
        stepStart[tile] = static_cast<uint32_t>(tileSteps.size());
        tileSteps.insert(tileSteps.end(), steps[tile].begin(), steps[tile].end());
    }
    stepStart.back() = static_cast<uint32_t>(tileSteps.size());
    animatedCells.reserve(places);
    for (int l = 0; l < tiles.depth; ++l)
        for (int y = 0; y < tiles.height; ++y)
            for (int x = 0; x < tiles.width; ++x)
                animatedCells.insert(animatedCells.end(), matchesOf(tiles.At(l, y, x)->tile),
                                     GenericPoint3<int>(x, y, l));
}

const GameMap::TileStep* GameMap::FiringStep(uint16_t tile, float time) const {
    if (static_cast<size_t>(tile) + 1 >= stepStart.size())
        return nullptr;
    // The delays fall along a tile's steps: those passed are a tail of them.
    const TileStep* begin = tileSteps.data() + stepStart[tile];
    const TileStep* end = tileSteps.data() + stepStart[tile + 1];
    const TileStep* first =
        std::partition_point(begin, end, [time](const TileStep& step) { return !(step.delay < time); });
    return first == end ? nullptr : first;
}

void GameMap::UpdateAnimatedTiles(float dt) {
    for (const GenericPoint3<int>& place : animatedCells) {
        TileCell* cell = tiles.At(place.z, place.y, place.x);
        if (!cell)
            continue;
        cell->animTimer += dt;
        if (const TileStep* step = FiringStep(cell->tile, cell->animTimer)) {
            cell->animTimer = 0.0f;
            cell->tile = static_cast<uint16_t>(step->next & 0xFFFF);
        }
    }
}
