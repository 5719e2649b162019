/*
 * Parses the text map source format into a TileMapFile. ParseMapSource resets the map and feeds
 * each line, numbered from 1, to a SourceReader. The reader keeps its state across lines: whether
 * size was seen, which grid is open, how many of its rows remain, the legend and the collision
 * rows. Tile and camera rows are stored as they arrive. Collision rows stay as text and are
 * resolved against the legend only in Finish, so legend lines may stand after the grid. Any
 * failure sets error to "line N: reason" and stops the parse.
 */
#include "tools/kelpmap/MapSource.h"

#include <charconv>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace kelp {

const char* const kSourceFormat =
    "A map source is a text file of directives, one per line. '#' starts a\n"
    "comment on directive lines and tile rows; blank lines are skipped.\n"
    "\n"
    "  size W H            width and height in tiles, 1 to 65535 (first); the\n"
    "                      map holds at most 1048576 cells (W times H)\n"
    "  version N           file version 0 to 255 (default 1); 0 has no camera\n"
    "                      layer; \"version none\" leaves out the \"TEM\" magic\n"
    "                      (the oldest form, read as version 0)\n"
    "  tiles               the next tile layer (the first is layer 0): H rows of\n"
    "                      W tile numbers (0 to 65535) follow, separated by\n"
    "                      blanks. TILE:T gives the cell the transform T:\n"
    "                      bits 0-1 quarter turns clockwise, 4 mirrors left to\n"
    "                      right, 8 upside down; a negative T hides the tile\n"
    "  collision           H rows of exactly W characters follow, taken as\n"
    "                      they stand (no comments); each character is looked\n"
    "                      up in the legend; '.' is an empty cell (id 0) unless\n"
    "                      the legend gives it another meaning\n"
    "  camera              H rows of W characters: '.' nothing, any other\n"
    "                      character keeps the camera out of that cell\n"
    "  legend C KIND P...  collision character C makes cells of id KIND with\n"
    "                      the properties P in the order written: a number\n"
    "                      (0 to 65535) is a number property, a \"quoted text\"\n"
    "                      (up to 255 bytes, no '\"' inside) a text property.\n"
    "                      KIND is a number or a name: solid 1, item 2,\n"
    "                      platform 4, block 7 (named block: \"beltright\",\n"
    "                      \"brittle\", \"moving\", ...), deadly 8, player 9,\n"
    "                      enemy 10 (class name, e.g. \"ranged\"), boss 11,\n"
    "                      object 12 (script object), trigger 15 (event name)\n"
    "\n"
    "Example:\n"
    "  size 6 3\n"
    "  tiles\n"
    "  0 0 0 0 0 0\n"
    "  0 0 0 0 5 0\n"
    "  1 1 1:4 1 1 1\n"
    "  collision\n"
    "  .P..h.\n"
    "  .....E\n"
    "  ######\n"
    "  legend P player\n"
    "  legend h item 1\n"
    "  legend E enemy \"ranged\" 0 2\n"
    "  legend # solid\n";

namespace {

// 2^20 = 1048576 cells; 1024 × 1024 fits exactly.
constexpr long long kMostMapCells = 1LL << 20;

const std::map<std::string, int> kKinds = {
    {"solid", 1},  {"item", 2}, {"platform", 4}, {"block", 7},   {"deadly", 8},
    {"player", 9}, {"enemy", 10}, {"boss", 11},  {"object", 12}, {"trigger", 15},
};

// A leading '+' is skipped, since from_chars refuses it. Empty text, trailing characters and
// values beyond long long give nothing. "+" alone fails because nothing is left after the sign.
std::optional<long long> ParseNumber(const std::string& word) {
    long long value = 0;
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    if (begin != end && *begin == '+')
        ++begin;
    const auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end || begin == end)
        return std::nullopt;
    return value;
}

// Splits a directive line into words; a quoted text is one word (kept with
// its quotes); '#' outside quotes ends the line.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // A quote opens a word that runs to the next quote, so blanks and '#' inside stay in
            // it. "\"#not a comment\"" is one word.
            const size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a text without its closing '\"'";
                return false;
            }
            words.push_back(line.substr(i, close - i + 1));
            i = close + 1;
        } else {
            size_t end = i;
            // A bare word ends at a blank or at '#', so "4#x" yields "4" and the rest of the line
            // is dropped.
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '#')
                ++end;
            words.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Trailing blanks and '\r' are dropped, so CRLF sources read like LF ones. This trimming also lets
// the collision row "#.~B\r" count 4 characters.
std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.pop_back();
    return text;
}

class SourceReader {
public:
    SourceReader(TileMapFile& map, std::string& error) : map(map), error(error) {}

    bool Line(int number, const std::string& raw) {
        lineNumber = number;
        const std::string line = TrimRight(raw);
        // Blank lines are skipped even inside a grid, before any row is counted.
        if (line.find_first_not_of(" \t") == std::string::npos)
            return true;
        // While a grid is open every non-blank line is one of its rows, so no directive can
        // interrupt it.
        if (rowsLeft > 0)
            return GridRow(line);
        const size_t first = line.find_first_not_of(" \t");
        // Legend lines skip the word splitter, because their character may be '#' or '"', which it
        // would read as a comment or a text.
        if (line.compare(first, 7, "legend ") == 0 || line.compare(first, 7, "legend\t") == 0)
            return Legend(line.substr(first + 6));
        std::vector<std::string> words;
        if (!SplitWords(line, words, error))
            return Fail(error);
        if (words.empty())
            return true;
        return Directive(words);
    }

    bool Finish() {
        // Checked in this order: an unfinished grid, then a missing size line, then each collision
        // character.
        if (rowsLeft > 0)
            return Fail("the " + section + " grid ends after " + std::to_string(map.height - rowsLeft) + " of " +
                        std::to_string(map.height) + " rows");
        if (!sized)
            return Fail("no size line");
        // Collision rows are looked up only now, so every legend line in the source counts,
        // wherever it stands.
        for (size_t i = 0; i < collisionRows.size(); ++i)
            for (int x = 0; x < map.width; ++x) {
                const char c = collisionRows[i][static_cast<size_t>(x)];
                const auto found = legend.find(c);
                if (found != legend.end()) {
                    // A legend hit copies the whole cell, value and properties. A '.' with no
                    // legend leaves the blank cell from Blank.
                    map.Collision(x, static_cast<int>(i)) = found->second;
                } else if (c != '.') {
                    // The error points to the row's own line rather than the last line read.
                    lineNumber = collisionLines[i];
                    return Fail(std::string("the collision character '") + c + "' has no legend line");
                }
            }
        return true;
    }

private:
    bool Fail(const std::string& reason) {
        error = "line " + std::to_string(lineNumber) + ": " + reason;
        return false;
    }

    bool Directive(const std::vector<std::string>& words) {
        const std::string& name = words[0];
        if (name == "size")
            return Size(words);
        // Only size may come before the size line. Every later directive, and Legend, refuse to
        // run without it.
        if (!sized)
            return Fail("the size line must come first");
        if (name == "version")
            return Version(words);
        if (name == "tiles" || name == "collision" || name == "camera") {
            if (words.size() != 1)
                return Fail("\"" + name + "\" takes nothing after it");
            if (name == "collision" && collisionSeen)
                return Fail("a second collision grid");
            if (name == "camera" && cameraSeen)
                return Fail("a second camera grid");
            // The camera grid depends on the version set so far. This is why Version refuses to
            // come after a camera grid.
            if (name == "camera" && (!map.magic || map.version == 0))
                return Fail("a version 0 map has no camera layer");
            if (name == "tiles") {
                if (map.layers.size() >= 0xFFFF)
                    return Fail("more than 65535 tile layers");
                // Each tiles directive appends a new layer of width × height blank cells, which
                // its rows then fill.
                map.layers.push_back(MapLayer{std::vector<MapCell>(static_cast<size_t>(map.width) * map.height)});
            }
            collisionSeen = collisionSeen || name == "collision";
            cameraSeen = cameraSeen || name == "camera";
            section = name;
            // Each grid takes exactly height rows, counted down in GridRow.
            rowsLeft = map.height;
            return true;
        }
        // Reached only for a bare "legend" with nothing after it, since Line sends "legend " and
        // "legend\t" straight to Legend.
        if (name == "legend")
            return Fail("legend takes a character, a kind and properties");
        return Fail("unknown directive \"" + name + "\"");
    }

    bool Size(const std::vector<std::string>& words) {
        if (sized)
            return Fail("a second size line");
        if (words.size() != 3)
            return Fail("size takes a width and a height");
        const auto w = ParseNumber(words[1]);
        const auto h = ParseNumber(words[2]);
        // Both sides are bounded before multiplying, so a product of two values up to 65535 fits
        // in long long.
        if (!w || !h || *w < 1 || *w > 0xFFFF || *h < 1 || *h > 0xFFFF)
            return Fail("width and height must be 1 to 65535");
        // Each layer of the map is made at once, cell by cell: a size no
        // level can use is refused before it takes the memory.
        if (*w * *h > kMostMapCells)
            return Fail(std::to_string(*w) + " x " + std::to_string(*h) + " cells are more than the " +
                        std::to_string(kMostMapCells) + " a map may hold");
        // Blank builds a fresh map, so the magic and version already set are carried over by hand.
        const bool magic = map.magic;
        const uint8_t version = map.version;
        map = TileMapFile::Blank(static_cast<uint16_t>(*w), static_cast<uint16_t>(*h), 0);
        map.magic = magic;
        map.version = version;
        sized = true;
        return true;
    }

    bool Version(const std::vector<std::string>& words) {
        if (words.size() != 2)
            return Fail("version takes one value");
        if (cameraSeen)
            return Fail("the version must come before the camera grid");
        if (words[1] == "none") {
            map.magic = false;
            // "none" also means version 0, as the oldest files are read.
            map.version = 0;
            return true;
        }
        const auto v = ParseNumber(words[1]);
        if (!v || *v < 0 || *v > 255)
            return Fail("the version must be 0 to 255 or \"none\"");
        map.magic = true;
        map.version = static_cast<uint8_t>(*v);
        return true;
    }

    // The rest of a legend line after the word "legend".
    bool Legend(const std::string& line) {
        if (!sized)
            return Fail("the size line must come first");
        // The legend character is taken as it stands, even '#' or '"'.
        const size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos)
            return Fail("legend takes a character, a kind and properties");
        const char c = line[at];
        // The character must be followed by a blank or end the line, so "QQ" is refused.
        if (at + 1 < line.size() && line[at + 1] != ' ' && line[at + 1] != '\t')
            return Fail("the legend character must stand alone");
        std::vector<std::string> words;
        if (!SplitWords(line.substr(at + 1), words, error))
            return Fail(error);
        if (words.empty())
            return Fail(std::string("the legend of '") + c + "' has no kind");
        MapCell cell;
        // A known name wins. Otherwise the kind must be a number 0 to 65535, such as 300.
        const auto kind = kKinds.find(words[0]);
        if (kind != kKinds.end()) {
            cell.value = static_cast<uint16_t>(kind->second);
        } else {
            const auto id = ParseNumber(words[0]);
            if (!id || *id < 0 || *id > 0xFFFF)
                return Fail("unknown cell kind \"" + words[0] + "\"");
            cell.value = static_cast<uint16_t>(*id);
        }
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string& word = words[i];
            if (word.front() == '"') {
                // The splitter keeps the quotes around a text, so the first and last characters
                // are removed here.
                const std::string text = word.substr(1, word.size() - 2);
                if (text.size() > 255)
                    return Fail("a text longer than 255 bytes");
                cell.properties.push_back(MapProperty::Text(text));
                continue;
            }
            const auto number = ParseNumber(word);
            // Legend numbers must be 0 to 65535, so "-1" is refused here, though a tile transform
            // may be negative.
            if (!number || *number < 0 || *number > 0xFFFF)
                return Fail("the property \"" + word + "\" is neither a number 0 to 65535 nor a \"text\"");
            cell.properties.push_back(MapProperty::Number(static_cast<int32_t>(*number)));
        }
        // emplace keeps the first entry for a repeated character, so a false result marks the
        // second line.
        if (!legend.emplace(c, cell).second)
            return Fail(std::string("a second legend line for '") + c + "'");
        return true;
    }

    bool GridRow(const std::string& line) {
        // The row index counts up as rowsLeft counts down: with height 3 and rowsLeft 3, y is 0.
        const int y = map.height - rowsLeft;
        if (section == "tiles") {
            std::vector<std::string> words;
            if (!SplitWords(line, words, error))
                return Fail(error);
            // A row holding only a comment is skipped without counting as a row.
            if (words.empty())
                return true;  // a comment line
            if (words.size() != map.width)
                return Fail("a tile row of " + std::to_string(words.size()) + " numbers, not " +
                            std::to_string(map.width));
            for (int x = 0; x < map.width; ++x)
                if (!TileEntry(words[static_cast<size_t>(x)], map.Tile(static_cast<int>(map.layers.size()) - 1, x, y)))
                    return false;
        } else {
            // Collision and camera rows are taken character by character, so '#' here is a cell,
            // not a comment. The trimmed length must equal the width.
            if (line.size() != map.width)
                return Fail("a " + section + " row of " + std::to_string(line.size()) + " characters, not " +
                            std::to_string(map.width));
            if (section == "collision") {
                // Kept as text, with its line number, for Finish to resolve.
                collisionRows.push_back(line);
                collisionLines.push_back(lineNumber);
            } else {
                for (int x = 0; x < map.width; ++x)
                    map.Camera(x, y).value = line[static_cast<size_t>(x)] != '.' ? 1 : 0;
            }
        }
        --rowsLeft;
        return true;
    }

    bool TileEntry(const std::string& word, MapCell& cell) {
        const size_t colon = word.find(':');
        // With no colon, substr(0, npos) takes the whole word. For "2:x" the tile 2 parses, then
        // the transform "x" fails.
        const auto tile = ParseNumber(word.substr(0, colon));
        if (!tile || *tile < 0 || *tile > 0xFFFF)
            return Fail("the tile \"" + word + "\" is not a number 0 to 65535");
        cell.value = static_cast<uint16_t>(*tile);
        if (colon != std::string::npos) {
            const auto transform = ParseNumber(word.substr(colon + 1));
            // A transform may be any 32-bit value, negative ones included.
            if (!transform || *transform < INT32_MIN || *transform > INT32_MAX)
                return Fail("the transform of \"" + word + "\" is not a number");
            cell.properties.push_back(MapProperty::Number(static_cast<int32_t>(*transform)));
        }
        return true;
    }

    TileMapFile& map;
    std::string& error;
    // The line being read, used by Fail; it stays 0 until a line arrives.
    int lineNumber = 0;
    bool sized = false;
    bool collisionSeen = false;
    bool cameraSeen = false;
    std::string section;
    // Rows still owed by the open grid; above 0 means GridRow receives every line.
    int rowsLeft = 0;
    std::map<char, MapCell> legend;
    // Collision rows and their line numbers are kept in step, one entry each per row.
    std::vector<std::string> collisionRows;
    std::vector<int> collisionLines;
};

}  // namespace

bool ParseMapSource(const std::string& text, TileMapFile& map, std::string& error) {
    // The map is reset so that nothing carries over from an earlier use, and the error is cleared.
    map = TileMapFile{};
    error.clear();
    SourceReader reader(map, error);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // getline splits on '\n' only, and TrimRight removes a '\r' later. A last line without a
    // newline is still read.
    while (std::getline(lines, line))
        if (!reader.Line(++number, line))
            return false;
    return reader.Finish();
}

}  // namespace kelp
