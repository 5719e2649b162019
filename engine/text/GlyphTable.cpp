#include "engine/text/GlyphTable.h"

#include "engine/util/StringUtil.h"

namespace {
constexpr int kNewLineFlag = 1;
constexpr int kOverlayFlag = 2;

// One record without its separator. A record that holds nothing but line
// breaks after its skipped first character defines no glyph.
void ParseRecord(std::string record, GlyphMap& glyphs) {
    record.erase(0, 1);
    const size_t start = record.find_first_not_of("\r\n");
    if (start == std::string::npos)
        return;
    record.erase(0, start);
    const char first = record[0];
    record.erase(0, 1);
    signed char character = static_cast<signed char>(first);
    if (first == '%')
        character = static_cast<signed char>(TakeIntFromString(record, true) & 0xFF);

    Glyph glyph;
    int* const numbers[] = {&glyph.clipX,   &glyph.clipY,       &glyph.clipW,   &glyph.clipH,
                            &glyph.advance, &glyph.lineAdvance, &glyph.offsetX, &glyph.offsetY};
    for (int* number : numbers)
        *number = TakeIntFromString(record, true);
    const int flags = TakeIntFromString(record, true);
    glyph.newLine = (flags & kNewLineFlag) != 0;
    glyph.overlay = (flags & kOverlayFlag) != 0;
    glyph.valid = true;
    glyphs[character] = glyph;
}
}  // namespace

void ParseGlyphTable(std::string text, GlyphMap& glyphs) {
    // Cut through a view: cutting each record off the front of a string
    // would move the rest of the table every time.
    std::string_view rest(text);
    TakeUntil("=>", rest);
    TakeUntil("<=", rest);
    std::string_view records = TakeUntil("=>end<=", rest);
    for (;;) {
        const std::string_view record = TakeUntilChar(records, ';');
        if (record.size() <= 3)
            break;
        ParseRecord(std::string(record), glyphs);
    }
}
