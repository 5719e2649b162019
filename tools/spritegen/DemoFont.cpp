/*
 * Builds a 3 × 5 bitmap font two ways. DrawDemoFont lays every glyph of kGlyphs into a sheet and
 * writes a text table with one record per glyph giving its cell, size and spacing. PaintText and
 * TextWidth paint and measure strings straight onto a canvas from the same art. Because all of
 * them walk kGlyphs, a glyph added there shows up in the sheet, the table and painted text alike,
 * and its place in the array decides its cell. Glyph ink is always the art's '0', recoloured to
 * the wanted grey before painting.
 */
#include "tools/spritegen/DemoFont.h"

#include <utility>

namespace spritegen {
namespace {

// Each glyph is 3 × 5 in a cell of 4 × 6, sixteen cells a row.
constexpr int kCellWidth = 4;
constexpr int kCellHeight = 6;
constexpr int kPerRow = 16;
// The art rows below have these sizes, and every record gives each glyph this width and height, so
// art of another size would not match its cut.
constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// Pixels between two glyphs.
constexpr int kAdvance = 1;
// How far a line break moves the pen down.
constexpr int kLineAdvance = 7;

// Order decides the sheet cell: entry i goes to column i % 16, row i / 16, so 'R' (index 17) sits
// at (4, 6). Inserting an entry moves every later glyph.
const std::pair<char, Art> kGlyphs[] = {
    {'A', {".0.", "0.0", "000", "0.0", "0.0"}}, {'B', {"00.", "0.0", "00.", "0.0", "00."}},
    {'C', {".00", "0..", "0..", "0..", ".00"}}, {'D', {"00.", "0.0", "0.0", "0.0", "00."}},
    {'E', {"000", "0..", "00.", "0..", "000"}}, {'F', {"000", "0..", "00.", "0..", "0.."}},
    {'G', {".00", "0..", "0.0", "0.0", ".00"}}, {'H', {"0.0", "0.0", "000", "0.0", "0.0"}},
    {'I', {"000", ".0.", ".0.", ".0.", "000"}}, {'J', {"..0", "..0", "..0", "0.0", ".0."}},
    {'K', {"0.0", "00.", "0..", "00.", "0.0"}}, {'L', {"0..", "0..", "0..", "0..", "000"}},
    {'M', {"0.0", "000", "000", "0.0", "0.0"}}, {'N', {"00.", "0.0", "0.0", "0.0", "0.0"}},
    {'O', {".0.", "0.0", "0.0", "0.0", ".0."}}, {'P', {"00.", "0.0", "00.", "0..", "0.."}},
    {'Q', {".0.", "0.0", "0.0", "00.", ".00"}}, {'R', {"00.", "0.0", "00.", "0.0", "0.0"}},
    {'S', {".00", "0..", ".0.", "..0", "00."}}, {'T', {"000", ".0.", ".0.", ".0.", ".0."}},
    {'U', {"0.0", "0.0", "0.0", "0.0", "000"}}, {'V', {"0.0", "0.0", "0.0", "0.0", ".0."}},
    {'W', {"0.0", "0.0", "000", "000", "0.0"}}, {'X', {"0.0", "0.0", ".0.", "0.0", "0.0"}},
    {'Y', {"0.0", "0.0", ".0.", ".0.", ".0."}}, {'Z', {"000", "..0", ".0.", "0..", "000"}},
    {'0', {"000", "0.0", "0.0", "0.0", "000"}}, {'1', {".0.", "00.", ".0.", ".0.", "000"}},
    {'2', {"00.", "..0", ".0.", "0..", "000"}}, {'3', {"00.", "..0", ".0.", "..0", "00."}},
    {'4', {"0.0", "0.0", "000", "..0", "..0"}}, {'5', {"000", "0..", "00.", "..0", "00."}},
    {'6', {".00", "0..", "000", "0.0", "000"}}, {'7', {"000", "..0", ".0.", ".0.", ".0."}},
    {'8', {"000", "0.0", "000", "0.0", "000"}}, {'9', {"000", "0.0", "000", "..0", "00."}},
    {'.', {"...", "...", "...", "...", ".0."}}, {',', {"...", "...", "...", ".0.", "0.."}},
    {'!', {".0.", ".0.", ".0.", "...", ".0."}}, {'?', {"00.", "..0", ".0.", "...", ".0."}},
    {':', {"...", ".0.", "...", ".0.", "..."}}, {';', {"...", ".0.", "...", ".0.", "0.."}},
    {'%', {"0.0", "..0", ".0.", "0..", "0.0"}}, {'-', {"...", "...", "000", "...", "..."}},
    {'\'', {".0.", ".0.", "...", "...", "..."}}, {'[', {"00.", "0..", "0..", "0..", "00."}},
    {']', {".00", "..0", "..0", "..0", ".00"}}, {'<', {"..0", ".0.", "0..", ".0.", "..0"}},
    {'>', {"0..", ".0.", "..0", ".0.", "0.."}}, {'|', {".0.", ".0.", ".0.", ".0.", ".0."}},
    {'_', {"...", "...", "...", "...", "000"}}, {'*', {"...", "0.0", ".0.", "0.0", "..."}},
    {'(', {".0.", "0..", "0..", "0..", ".0."}}, {')', {".0.", "..0", "..0", "..0", ".0."}},
    {'/', {"..0", "..0", ".0.", "0..", "0.."}}, {'+', {"...", ".0.", "000", ".0.", "..."}},
    {'=', {"...", "000", "...", "000", "..."}},
    // Small letters: three pixels high with the capitals' height for
    // ascenders; g, j, p, q and y reach into the bottom row.
    {'a', {"...", "00.", ".00", "0.0", "000"}}, {'b', {"0..", "00.", "0.0", "0.0", "00."}},
    {'c', {"...", ".00", "0..", "0..", ".00"}}, {'d', {"..0", ".00", "0.0", "0.0", ".00"}},
    {'e', {"...", ".0.", "000", "0..", ".00"}}, {'f', {".00", "0..", "000", "0..", "0.."}},
    {'g', {"...", ".00", "0.0", ".00", "00."}}, {'h', {"0..", "00.", "0.0", "0.0", "0.0"}},
    {'i', {".0.", "...", "00.", ".0.", "000"}}, {'j', {"..0", "...", "..0", "0.0", ".0."}},
    {'k', {"0..", "0.0", "00.", "0.0", "0.0"}}, {'l', {"00.", ".0.", ".0.", ".0.", "000"}},
    {'m', {"...", "000", "000", "0.0", "0.0"}}, {'n', {"...", "00.", "0.0", "0.0", "0.0"}},
    {'o', {"...", ".0.", "0.0", "0.0", ".0."}}, {'p', {"...", "00.", "0.0", "00.", "0.."}},
    {'q', {"...", ".00", "0.0", ".00", "..0"}}, {'r', {"...", "0.0", "00.", "0..", "0.."}},
    {'s', {"...", ".00", ".0.", "..0", "00."}}, {'t', {".0.", "000", ".0.", ".0.", "..0"}},
    {'u', {"...", "0.0", "0.0", "0.0", ".00"}}, {'v', {"...", "0.0", "0.0", "0.0", ".0."}},
    {'w', {"...", "0.0", "0.0", "000", "000"}}, {'x', {"...", "0.0", ".0.", ".0.", "0.0"}},
    {'y', {"...", "0.0", "0.0", ".00", "00."}}, {'z', {"...", "000", ".0.", "0..", "000"}},
};

// A record's character: the ones that cannot stand for themselves in a
// table (the separator, the escape and line breaks) go by their code.
std::string RecordCharacter(char c) {
    // The code is the byte's decimal value, so ';' becomes "%59," and a line break "%10,". Every
    // other character, the blank included, is written as itself followed by the comma.
    if (c == ';' || c == '%' || c == '\r' || c == '\n')
        return "%" + std::to_string(static_cast<unsigned char>(c)) + ",";
    return std::string(1, c) + ",";
}

// One record is a line break, the character, then x, y, width, height, advance, line advance, two
// fixed zeros and the flags, closed by ';'.
std::string Record(char c, int x, int y, int w, int h, int advance, int lineAdvance, int flags) {
    return "\n" + RecordCharacter(c) + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
           std::to_string(h) + "," + std::to_string(advance) + "," + std::to_string(lineAdvance) + ",0,0," +
           std::to_string(flags) + ";";
}

}  // namespace

int TextWidth(const std::string& text, int scale) {
    // Every character counts one glyph plus its gap, whether or not the font has it. "AB" at scale
    // 2 is 2 × 4 × 2 = 16, trailing gap included, which equals what PaintText returns for the same
    // text.
    return static_cast<int>(text.size()) * (kGlyphWidth + kAdvance) * scale;
}

int PaintText(Canvas& canvas, const std::string& text, int x, int y, int ink, int scale) {
    int pen = x;
    // Characters are single bytes. A line break has no glyph here, so it only moves the pen right,
    // like any other missing character.
    for (const char c : text) {
        for (const auto& [glyph, art] : kGlyphs) {
            if (glyph != c)
                continue;
            // A copy is recoloured so kGlyphs stays black: ink 0 to 3 turns the '0' pixels into
            // '0' to '3', and the '.' pixels stay unpainted.
            Art inked = art;
            for (std::string& row : inked)
                for (char& pixel : row)
                    if (pixel == '0')
                        pixel = static_cast<char>('0' + ink);
            canvas.Paint(inked, pen, y, scale);
        }
        // The pen moves after every character, painted or not, which is what makes a missing
        // character a blank.
        pen += (kGlyphWidth + kAdvance) * scale;
    }
    return pen - x;
}

DemoFont DrawDemoFont(char ink) {
    // 83 glyphs give rows = (83 + 15) / 16 = 6, a sheet of 64 × 36 whose last row holds three
    // cells.
    constexpr int count = static_cast<int>(sizeof(kGlyphs) / sizeof(kGlyphs[0]));
    constexpr int rows = (count + kPerRow - 1) / kPerRow;
    // The sheet is sized from the glyph count, so it grows with kGlyphs without other changes. The
    // table starts with this marker and ends with the closing marker added below.
    DemoFont font{Canvas(kPerRow * kCellWidth, rows * kCellHeight), "=>kestrun demo font<="};
    for (int i = 0; i < count; ++i) {
        const auto& [c, art] = kGlyphs[i];
        const int x = (i % kPerRow) * kCellWidth;
        const int y = (i / kPerRow) * kCellHeight;
        Art inked = art;
        for (std::string& row : inked)
            for (char& pixel : row)
                if (pixel == '0')
                    pixel = ink;
        font.sheet.Paint(inked, x, y);
        // Every glyph record has zero line advance and zero flags; only the line-break record
        // below sets them.
        font.table += Record(c, x, y, kGlyphWidth, kGlyphHeight, kAdvance, 0, 0);
    }
    // A blank cuts nothing and moves the pen one glyph on; a line break
    // starts the next line lower down.
    font.table += Record(' ', 0, 0, 0, 0, kGlyphWidth + kAdvance, 0, 0);
    // kLineAdvance is 7, the glyph's five rows plus two. This is the only record with a flag set.
    font.table += Record('\n', 0, 0, 0, 0, 0, kLineAdvance, 1);
    font.table += "\n=>end<=\n";
    return font;
}

}  // namespace spritegen
