#include "tools/spritegen/TitanSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spritegen {
namespace {

constexpr int kBodyW = 64;
constexpr int kBodyH = 112;

void Disc(Canvas& c, float cx, float cy, float r, int level) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x)
            if (std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy) <= r)
                c.Set(x, y, level);
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, int level) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        c.Set(x0 + static_cast<int>(std::lround(t * static_cast<float>(x1 - x0))),
              y0 + static_cast<int>(std::lround(t * static_cast<float>(y1 - y0))), level);
    }
}

// One body cell. The titan's box starts 19 pixels in and 10 down; its face
// (with the eye drawn over it) looks left from the head's left edge. The
// hatch on the shoulder opens by `hatch` (0 to 3) and the chest lens glows
// with a radius of `lens` (0 none).
void Body(Canvas& c, int column, int row, int hatch, int lens) {
    const int l = column * kBodyW;
    const int t = row * kBodyH;
    // Head with a jutting jaw.
    c.FillRect(l + 10, t + 6, 30, 22, 0);
    c.FillRect(l + 11, t + 7, 28, 20, 2);
    c.FillRect(l + 10, t + 22, 12, 6, 1);
    // Shoulders, torso and waist.
    c.FillRect(l + 14, t + 28, 44, 40, 0);
    c.FillRect(l + 15, t + 29, 42, 38, 1);
    c.FillRect(l + 20, t + 68, 32, 28, 0);
    c.FillRect(l + 21, t + 69, 30, 26, 2);
    // Plates on the chest and the hover skirt.
    for (int y = 34; y < 64; y += 8)
        Line(c, l + 28, t + y, l + 54, t + y, 0);
    c.FillRect(l + 24, t + 96, 24, 10, 0);
    c.FillRect(l + 26, t + 98, 20, 6, 1);
    // The missile hatch on the shoulder.
    c.FillRect(l + 30, t + 28 - hatch * 2, 20, 3, hatch > 0 ? 3 : 0);
    if (hatch > 0)
        c.FillRect(l + 32, t + 30, 16, hatch * 2, 0);
    // The laser lens low on the chest, where the beam leaves.
    Disc(c, static_cast<float>(l + 17), static_cast<float>(t + 56), 3.0f, 0);
    if (lens > 0)
        Disc(c, static_cast<float>(l + 17), static_cast<float>(t + 56), static_cast<float>(lens) * 0.7f, 3);
}

Canvas BodySheet() {
    Canvas sheet(7 * kBodyW, 5 * kBodyH);
    Body(sheet, 0, 0, 0, 0);
    for (int f = 0; f < 4; ++f)
        Body(sheet, f, 1, f, 0);
    for (int f = 0; f < 3; ++f)
        Body(sheet, f, 2, 2 - f, 0);
    for (int f = 0; f < 7; ++f)
        Body(sheet, f, 3, 0, f);
    for (int f = 0; f < 4; ++f)
        Body(sheet, f, 4, 0, 4 - f);
    return sheet;
}

// The hand: a fist of 32 × 24 with its knuckles to the left.
Canvas HandSheet() {
    Canvas sheet(32, 32);
    sheet.FillRect(2, 6, 28, 24, 0);
    sheet.FillRect(3, 7, 26, 22, 2);
    for (int k = 0; k < 4; ++k)
        sheet.FillRect(3, 8 + k * 5, 8, 4, 1);
    sheet.FillRect(22, 10, 6, 16, 1);
    return sheet;
}

// Frames across: each a glow of a radius that grows and shrinks.
Canvas Glow(int frames, int w, int h, int level, bool ring) {
    Canvas sheet(frames * w, h);
    for (int f = 0; f < frames; ++f) {
        const float r = static_cast<float>(std::min(w, h)) * 0.2f +
                        static_cast<float>(f % 3) * static_cast<float>(std::min(w, h)) * 0.1f;
        Disc(sheet, static_cast<float>(f * w) + static_cast<float>(w) / 2.0f, static_cast<float>(h) / 2.0f, r, level);
        if (ring)
            Disc(sheet, static_cast<float>(f * w) + static_cast<float>(w) / 2.0f, static_cast<float>(h) / 2.0f,
                 r * 0.5f, 3);
    }
    return sheet;
}

// The dust the hovering titan stirs: a low band that ripples.
Canvas GroundDust() {
    Canvas sheet(5 * 40, 8);
    for (int f = 0; f < 5; ++f)
        for (int x = 0; x < 40; ++x) {
            const int h = 2 + (x + f * 3) % 4;
            for (int y = 8 - h; y < 8; ++y)
                sheet.Set(f * 40 + x, y, (x + y + f) % 3 == 0 ? 1 : 2);
        }
    return sheet;
}

// The beam from the lens down to the left, 90 × 64 a frame, flickering.
Canvas Beam() {
    Canvas sheet(6 * 90, 64);
    for (int f = 0; f < 6; ++f) {
        const int l = f * 90;
        for (int w = -2; w <= 2; ++w)
            Line(sheet, l + 81 + w, 0, l + 17 + w, 63, std::abs(w) == 2 ? 1 : (f % 2 == 0 ? 3 : 2));
    }
    return sheet;
}

// Sparks that fly apart and go out.
Canvas Sparks() {
    Canvas sheet(7 * 16, 16);
    for (int f = 0; f < 7; ++f)
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * 1.047f + 0.3f;
            const float d = 1.0f + static_cast<float>(f);
            sheet.Set(f * 16 + 8 + static_cast<int>(std::lround(std::cos(a) * d)),
                      12 - static_cast<int>(std::lround(std::fabs(std::sin(a)) * d)), f < 5 ? 3 : 1);
        }
    return sheet;
}

// The eye: 16 × 16 cells, open and blinking; the weak spot is its pupil.
Canvas Eye() {
    Canvas sheet(32, 16);
    for (int f = 0; f < 2; ++f) {
        sheet.FillRect(f * 16 + 1, 1, 8, 7, 0);
        sheet.FillRect(f * 16 + 2, 2, 6, 5, f == 0 ? 3 : 1);
        sheet.FillRect(f * 16 + 2, 2, 4, 4, f == 0 ? 1 : 0);
    }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawTitanSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"final1_titanbot.png", BodySheet()});
    sheets.push_back({"final1_titanbot_hand.png", HandSheet()});
    sheets.push_back({"final1_fx_titanbot1.png", Glow(4, 24, 16, 2, true)});
    sheets.push_back({"final1_fx_titanbot2.png", GroundDust()});
    sheets.push_back({"final1_fx_titanbot3.png", Beam()});
    sheets.push_back({"final1_fx_titanbot4.png", Sparks()});
    sheets.push_back({"final1_fx_titanbot5.png", Glow(4, 8, 8, 2, true)});
    sheets.push_back({"final1_fx_titanbot6.png", Glow(5, 16, 16, 3, false)});
    // "final1/fx titanbot7.png", the large missile, is the missile's own sheet.
    sheets.push_back({"final1_fx_titanbot8.png", Eye()});
    return sheets;
}

}  // namespace spritegen
