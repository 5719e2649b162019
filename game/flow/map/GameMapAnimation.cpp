// Tile animations: the records of the animation file and the cells they
// move on.
#include <charconv>
#include <string_view>

#include "engine/io/FileReader.h"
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
    for (int l = 0; l < tiles.depth; ++l)
        for (int y = 0; y < tiles.height; ++y)
            for (int x = 0; x < tiles.width; ++x) {
                const TileCell* cell = tiles.At(l, y, x);
                for (const TileAnimation& record : tileAnimations)
                    if (record.id == cell->tile)
                        animatedCells.emplace_back(x, y, l);
            }
}

void GameMap::UpdateAnimatedTiles(float dt) {
    for (const GenericPoint3<int>& place : animatedCells) {
        TileCell* cell = tiles.At(place.z, place.y, place.x);
        if (!cell)
            continue;
        cell->animTimer += dt;
        for (const TileAnimation& record : tileAnimations)
            if (record.id == cell->tile && record.delay < cell->animTimer) {
                cell->animTimer = 0.0f;
                cell->tile = static_cast<uint16_t>(record.next & 0xFFFF);
                break;
            }
    }
}
