#pragma once
// Glyph tables (".kelpt"): for each character of a bitmap font, which
// rectangle of the sheet to draw and how the pen moves on.
//
//     =>title<=
//     A,0,0,5,7,1,0,0,0,0;
//     %59,40,0,2,7,1,0,0,0,0;
//     =>end<=
//
// Each record: one skipped character (the line break), the glyph's
// character ('%' and a number give it by its Windows-1252 code), then clip
// x, y, w, h, advance, line advance, offset x, offset y and flags. A record
// of three characters or fewer ends the table.
#include <map>
#include <string>

struct Glyph {
    int clipX = 0;
    int clipY = 0;
    int clipW = 0;
    int clipH = 0;
    // Added to the pen's x together with the clip's width.
    int advance = 0;
    // Added to the pen's y.
    int lineAdvance = 0;
    // Where the glyph is drawn relative to the pen.
    int offsetX = 0;
    int offsetY = 0;
    // After this glyph the pen goes back to x 0.
    bool newLine = false;
    // Read from a table; a character without a valid glyph is unknown.
    bool valid = false;
    // Drawn lifted over the previous glyph, without moving the pen.
    bool overlay = false;
};

// Characters are single signed bytes.
using GlyphMap = std::map<signed char, Glyph>;

// Reads the records of a table's text into the map; a later record for a
// character replaces an earlier one.
void ParseGlyphTable(std::string text, GlyphMap& glyphs);
