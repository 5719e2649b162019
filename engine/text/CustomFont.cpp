/*
 * Loads a bitmap font's glyph table and lays out strings with it. Measuring and drawing share one
 * pen walk: GetSizes runs it without drawing, and RenderCentered uses that size to shift the start
 * before RenderText draws. Unknown characters move the pen a fixed amount and are reported once
 * per run across all fonts. The sprite's alpha is only pushed again when it changes.
 */
#include "engine/text/CustomFont.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "engine/io/FileReader.h"
#include "engine/log/Console.h"

namespace {
// Unknown characters already reported, by any font: each is reported once
// per run.
std::set<signed char>& ReportedCharacters() {
    static std::set<signed char> reported;
    return reported;
}

// The space an unknown character takes.
constexpr int64_t kUnknownAdvance = 6;

void ReportUnknown(signed char c, const std::string& text) {
    // insert answers false in second when the character was already reported.
    if (!ReportedCharacters().insert(c).second)
        return;
    Console::GetInstance(true).PrintLine("Unknow character ASCII number " + std::to_string(static_cast<int>(c)) +
                                         " in the string [" + text +
                                         "]. Did you forgot to save as western 1252 encoding or forgot to register "
                                         "this character?");
}
}  // namespace

CustomFont::CustomFont(const std::string& path) {
    // The reader names a table it cannot find ("Cannost locate"), then the
    // font says it has none.
    FileReader reader;
    // On failure loaded stays false, so GetSizes and RenderText answer (0, 0) and draw nothing.
    if (!reader.Open(path, true) || !reader.LoadToMemory()) {
        Console::GetInstance(true).PrintLine("[CustomFont::CustomFont] Cannot load [" + path + "]");
        return;
    }
    // The copy in memory ends with a zero byte; the text ends at the first.
    ParseGlyphTable(std::string(reinterpret_cast<const char*>(reader.GetMemory())), glyphs);
    loaded = true;
    // The table was copied into a string before parsing, so the reader's memory is no longer
    // needed.
    reader.Close();
}

GenericPoint<float> CustomFont::Walk(const std::string& text, int x, int y, bool drawing) {
    // The pen in 64 bits: tables and strings from scripts cannot overflow it.
    int64_t xOff = 0;
    int64_t yOff = 0;
    int64_t tallest = 0;
    int64_t lastHeight = 0;
    int64_t width = 0;
    int64_t height = 0;
    // Each glyph lands at the start point plus the pen plus its own offset, summed in 64 bits and
    // only then truncated to an int.
    const auto draw = [&](const Glyph& g) {
        sprite.Render(tarn::TruncateToInt(static_cast<double>(x + xOff + g.offsetX)),
                      tarn::TruncateToInt(static_cast<double>(y + yOff + g.offsetY)), 0.0);
    };
    for (const char byte : text) {
        const signed char c = static_cast<signed char>(byte);
        const auto found = glyphs.find(c);
        // A table entry without valid counts as unknown, the same as a missing one.
        if (found == glyphs.end() || !found->second.valid) {
            // The fixed advance applies when measuring too, so measured and drawn widths agree;
            // only drawing reports.
            xOff += kUnknownAdvance;
            if (drawing)
                ReportUnknown(c, text);
        } else {
            const Glyph& g = found->second;
            if (drawing)
                sprite.SetClip(g.clipX, g.clipY, g.clipW, g.clipH);
            // Every known glyph's clip height counts here, overlays included.
            tallest = std::max<int64_t>(tallest, g.clipH);
            if (drawing && g.overlay) {
                // Lifted by the height of the glyph it sits on.
                if (lastHeight == 0)
                    lastHeight = 2;
                yOff -= lastHeight;
                draw(g);
                yOff += lastHeight;
            } else if (drawing) {
                draw(g);
            }
            if (!g.overlay) {
                // The pen moves past the clip plus the extra advance: a clip 5 wide with advance 1
                // moves it 6.
                xOff += static_cast<int64_t>(g.advance) + g.clipW;
                yOff += g.lineAdvance;
                if (drawing)
                    lastHeight = g.clipH;
            }
            // Only x is reset; the drop to the next line comes from the glyph's line advance.
            if (g.newLine)
                xOff = 0;
        }
        width = std::max(width, xOff);
        // The height is the larger of the pen's y and the tallest glyph: one line of 7-high glyphs
        // with line advance 0 measures 7.
        height = std::max({height, yOff, tallest});
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

GenericPoint<float> CustomFont::GetSizes(const std::string& text) {
    if (!loaded)
        return {0.0f, 0.0f};
    return Walk(text, 0, 0, false);
}

GenericPoint<float> CustomFont::RenderText(const std::string& text, int x, int y, int alpha) {
    if (!loaded)
        return {0.0f, 0.0f};
    // lastAlpha starts at 255, so the first call at 255 sends nothing; only the low byte is sent,
    // so 256 sets 0.
    if (alpha != lastAlpha) {
        lastAlpha = alpha;
        sprite.SetAlpha(static_cast<uint8_t>(alpha & 0xFF));
    }
    return Walk(text, x, y, true);
}

GenericPoint<float> CustomFont::RenderCentered(const std::string& text, int x, int y, int alpha, int flags) {
    const GenericPoint<float> sizes = GetSizes(text);
    // A string 40 wide at x 100 starts at 80; halves are truncated toward zero.
    if (flags & 1)
        x = tarn::TruncateToInt(static_cast<double>(x) - sizes.x / 2.0);
    if (flags & 2)
        y = tarn::TruncateToInt(static_cast<double>(y) - sizes.y / 2.0);
    return RenderText(text, x, y, alpha);
}
