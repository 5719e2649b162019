#include "tools/spritegen/MoleFlamingoSheets.h"

#include <cmath>
#include <cstdlib>

namespace spritegen {
namespace {

// Fills the ellipse of the centre and radii.
void Oval(Canvas& c, float cx, float cy, float rx, float ry, int level) {
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f)
                c.Set(x, y, level);
        }
}

// An outlined ellipse: black rim, the level inside.
void Body(Canvas& c, float cx, float cy, float rx, float ry, int level) {
    Oval(c, cx, cy, rx, ry, 0);
    Oval(c, cx, cy, rx - 1.0f, ry - 1.0f, level);
}

// A four-pointed star of the radius, turned by the frame.
void Star(Canvas& c, int cx, int cy, int r, int frame, int level) {
    for (int i = -r; i <= r; ++i) {
        if (frame % 2 == 0) {
            c.Set(cx + i, cy, level);
            c.Set(cx, cy + i, level);
        } else {
            c.Set(cx + i, cy + i, level);
            c.Set(cx + i, cy - i, level);
        }
    }
    c.Set(cx, cy, 3);
}

// One mole cell of 16 × 32 (the body fills the lower 16 rows, the space
// above is for jumps). Rows: 0 still, 1 crouched, 2 rising, 3 falling,
// 4 landing, 5 dizzy, 6 slashing, 7 throwing in the air, 8 winding up,
// 9 spinning, 10 hit.
void Mole(Canvas& c, int column, int row) {
    const float left = static_cast<float>(column * 16);
    const float top = static_cast<float>(row * 32);
    const float bob = (column % 2 == 1) ? 1.0f : 0.0f;
    if (row == 9) {
        // A spinning ball with a blade.
        Body(c, left + 8.0f, top + 24.0f, 7.0f, 7.0f, 1);
        Star(c, static_cast<int>(left) + 8, static_cast<int>(top) + 24, 5, column, 3);
        return;
    }
    const float squash = (row == 1 || row == 4) ? 2.0f : 0.0f;
    const float lift = (row == 2 || row == 7) ? 3.0f : 0.0f;
    const float cy = top + 23.0f + squash - lift + bob;
    Body(c, left + 8.0f, cy, 6.5f, 7.5f - squash / 2.0f, 1);
    // Belly, headband and snout.
    Oval(c, left + 8.0f, cy + 3.0f, 3.5f, 3.0f, 2);
    c.FillRect(static_cast<int>(left) + 2, static_cast<int>(cy) - 5, 12, 2, 3);
    c.Set(static_cast<int>(left) + 13, static_cast<int>(cy) - 3, 3);
    c.Set(static_cast<int>(left) + 14, static_cast<int>(cy) - 2, 3);
    // Eyes: crosses while dizzy or hit.
    const int ey = static_cast<int>(cy) - 2;
    for (int eye : {5, 10}) {
        const int ex = static_cast<int>(left) + eye;
        if (row == 5 || row == 10) {
            c.Set(ex - 1, ey - 1, 0);
            c.Set(ex + 1, ey + 1, 0);
            c.Set(ex + 1, ey - 1, 0);
            c.Set(ex - 1, ey + 1, 0);
        } else {
            c.Set(ex, ey, 0);
        }
    }
    c.FillRect(static_cast<int>(left) + 7, static_cast<int>(cy), 2, 1, 0);  // nose
    // Claws: raised to throw or slash, down otherwise.
    const bool raised = row == 6 || row == 7 || row == 8;
    const int clawY = raised ? static_cast<int>(cy) - 8 + column % 3 : static_cast<int>(cy) + 4;
    c.FillRect(static_cast<int>(left) + 12, clawY, 3, 2, 0);
    c.FillRect(static_cast<int>(left) + 1, static_cast<int>(cy) + 4, 3, 2, 0);
    if (row == 7 || row == 6)
        Star(c, static_cast<int>(left) + 13, clawY - 3, 2, column, 2);
    // Feet.
    if (lift == 0.0f) {
        c.FillRect(static_cast<int>(left) + 3, static_cast<int>(top) + 30, 4, 2, 0);
        c.FillRect(static_cast<int>(left) + 9, static_cast<int>(top) + 30, 4, 2, 0);
    }
}

Canvas MoleSheet() {
    Canvas sheet(5 * 16, 11 * 32);
    for (int row = 0; row < 11; ++row)
        for (int column = 0; column < 5; ++column)
            Mole(sheet, column, row);
    return sheet;
}

// Row 0: a slash that sweeps out in three frames; row 1: the spin's blur.
Canvas MoleEffects() {
    Canvas sheet(3 * 32, 2 * 32);
    for (int f = 0; f < 3; ++f) {
        const float reach = 8.0f + 4.0f * static_cast<float>(f);
        for (int a = -60; a <= 60; a += 4) {
            const float r = static_cast<float>(a) * 3.14159265f / 180.0f;
            const int x = f * 32 + 8 + static_cast<int>(reach * std::cos(r));
            const int y = 24 + static_cast<int>(reach * std::sin(r)) - 4;
            sheet.Set(x, y, 3);
            sheet.Set(x - 1, y, 2);
        }
    }
    for (int f = 0; f < 2; ++f)
        for (int a = 0; a < 360; a += 15) {
            const float r = static_cast<float>(a + f * 30) * 3.14159265f / 180.0f;
            const int level = (a / 15) % 3 == 0 ? 3 : 2;
            sheet.Set(f * 32 + 16 + static_cast<int>(11.0f * std::cos(r)),
                      32 + 24 + static_cast<int>(6.0f * std::sin(r)), level);
        }
    return sheet;
}

// One flamingo cell of 32 × 32. The body hovers in the upper part, a thin
// leg below; the wings beat with the frame. Rows 9 and 10 raise the wings
// (casting), 8 leans into a dash, 12 and 13 are stunned and hit.
void Flamingo(Canvas& c, int column, int row) {
    const float left = static_cast<float>(column * 32);
    const float top = static_cast<float>(row * 32);
    const bool lean = row == 8;
    const float bx = left + (lean ? 17.0f : 15.0f);
    const float by = top + 16.0f + (row == 12 || row == 13 ? 4.0f : 0.0f);
    // Leg and knee.
    c.FillRect(static_cast<int>(bx), static_cast<int>(by) + 5, 1, 10, 0);
    c.FillRect(static_cast<int>(bx) - 2, static_cast<int>(top) + 30, 4, 1, 0);
    Body(c, bx, by, 8.0f, 5.5f, 2);
    // The wing: up, level or down with the beat; raised while casting.
    const int beat = (row == 9 || row == 10) ? -5 : (column % 3) * 2 - 2;
    for (int i = 0; i < 8; ++i)
        c.FillRect(static_cast<int>(bx) - 6 + i, static_cast<int>(by) - 1 + beat * (8 - i) / 8, 1, 3, 1);
    // Neck and head, with the beak bent down.
    const int nx = static_cast<int>(bx) + (lean ? 8 : 5);
    for (int i = 0; i < 10; ++i)
        c.FillRect(nx + (i < 5 ? 0 : (i - 5) / 2), static_cast<int>(by) - 4 - i, 2, 1, 0);
    const int hx = nx + 3;
    const int hy = static_cast<int>(by) - 15;
    Body(c, static_cast<float>(hx), static_cast<float>(hy), 3.0f, 2.5f, 2);
    c.FillRect(hx + 2, hy, 4, 1, 0);
    c.FillRect(hx + 5, hy + 1, 1, 2, 0);
    if (row == 12 || row == 13) {
        c.Set(hx, hy - 1, 0);
        c.Set(hx - 1, hy, 0);
        c.Set(hx + 1, hy, 0);
        Star(c, hx - 3, hy - 5, 1, column, 3);
    } else {
        c.Set(hx, hy - 1, 0);
    }
    // The fire the flamingo wears: a crest that flickers, bigger in row 10.
    const int crest = row == 10 ? 4 : 2;
    for (int i = 0; i < crest; ++i)
        c.Set(hx - 2 - i, hy - 2 - (i + column) % 2, 3);
}

Canvas FlamingoSheet() {
    Canvas sheet(7 * 32, 14 * 32);
    for (int row = 0; row < 14; ++row)
        for (int column = 0; column < 7; ++column)
            Flamingo(sheet, column, row);
    return sheet;
}

// A fireball in a 16 × 16 cell: a white core in a ring of flame.
void Fireball(Canvas& c, int x0, int y0, float radius, int flicker, bool tail) {
    Oval(c, static_cast<float>(x0) + 8.0f, static_cast<float>(y0) + 8.0f, radius, radius, 1);
    Oval(c, static_cast<float>(x0) + 8.0f, static_cast<float>(y0) + 8.0f, radius * 0.7f, radius * 0.7f, 2);
    Oval(c, static_cast<float>(x0) + 8.0f, static_cast<float>(y0) + 8.0f, radius * 0.35f, radius * 0.35f, 3);
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i * 90 + flicker * 45) * 3.14159265f / 180.0f;
        c.Set(x0 + 8 + static_cast<int>((radius + 1.0f) * std::cos(a)),
              y0 + 8 + static_cast<int>((radius + 1.0f) * std::sin(a)), 2);
    }
    if (tail)
        for (int i = 1; i <= 5; ++i)
            c.Set(x0 + 8 - static_cast<int>(radius) - i, y0 + 8 + (i + flicker) % 3 - 1, i < 3 ? 2 : 1);
}

// Row 0 shows the ball (it swells), row 1 charges (it flickers), row 2 is
// about to fire (white).
Canvas ChargingBall() {
    Canvas sheet(6 * 16, 3 * 16);
    for (int f = 0; f < 6; ++f)
        Fireball(sheet, f * 16, 0, 1.5f + static_cast<float>(f) * 0.6f, f, false);
    for (int f = 0; f < 4; ++f)
        Fireball(sheet, f * 16, 16, 4.5f + static_cast<float>(f % 2), f, false);
    for (int f = 0; f < 2; ++f)
        Oval(sheet, static_cast<float>(f * 16) + 8.0f, 40.0f, 5.0f + static_cast<float>(f), 5.0f, 3);
    return sheet;
}

// The flying ball, its flame trailing behind (to the left: it is mirrored
// when it flies left).
Canvas FlyingBall() {
    Canvas sheet(6 * 16, 16);
    for (int f = 0; f < 6; ++f)
        Fireball(sheet, f * 16, 0, 4.0f, f, true);
    return sheet;
}

// The whirl: row 0 rises from the ground, row 1 burns (a twisting column),
// row 2 sinks.
Canvas Whirl() {
    Canvas sheet(4 * 32, 3 * 32);
    auto column = [&](int x0, int y0, int height, int twist) {
        for (int y = 0; y < height; ++y) {
            const float w = 3.0f + static_cast<float>(y) * 9.0f / 32.0f;
            const float sway = 2.0f * std::sin(static_cast<float>(y + twist * 4) * 0.5f);
            const int yy = y0 + 31 - y;
            for (int x = -static_cast<int>(w); x <= static_cast<int>(w); ++x) {
                const int level = std::abs(x) < w / 3.0f ? 3 : ((x + y + twist) % 3 == 0 ? 1 : 2);
                sheet.Set(x0 + 12 + x + static_cast<int>(sway), yy, level);
            }
        }
    };
    for (int f = 0; f < 3; ++f)
        column(f * 32, 0, 8 + f * 10, f);
    for (int f = 0; f < 4; ++f)
        column(f * 32, 32, 32, f);
    for (int f = 0; f < 3; ++f)
        column(f * 32, 64, 28 - f * 10, f);
    return sheet;
}

}  // namespace

void DrawBossHalves(Canvas& sheet, bool big) {
    if (big) {
        // The flamingo's body over twice the cell's width.
        Canvas cell(32, 32);
        Flamingo(cell, 0, 0);
        const int top = kFlamingoDeathRow * 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 96; ++x)
                if (cell.IsPainted(x / 3 + 0, y))
                    sheet.Set(x, top + y, (x / 3 + y) % 7 == 0 ? 0 : 2);
    } else {
        Canvas cell(16, 32);
        Mole(cell, 0, 0);
        const int top = kMoleDeathRow * 32;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x)
                if (cell.IsPainted(x / 3, y))
                    sheet.Set(x, top + y, (x / 3 + y) % 5 == 0 ? 0 : 1);
    }
    // Jagged tears where the fragments part.
    const int top = (big ? kFlamingoDeathRow : kMoleDeathRow) * 32;
    const int w = big ? 96 : 48;
    for (int cut = 1; cut < 3; ++cut)
        for (int y = 0; y < 32; y += 2) {
            const int x = cut * w / 3 - 1 + (y / 2) % 2;
            if (sheet.IsPainted(x, top + y))
                sheet.Set(x, top + y, 0);
        }
}

std::vector<NamedSheet> DrawMoleFlamingoSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"moleninja.png", MoleSheet()});
    sheets.push_back({"fx_moleboss.png", MoleEffects()});
    sheets.push_back({"flaming_flamingo.png", FlamingoSheet()});
    sheets.push_back({"fx_flamingo_1.png", ChargingBall()});
    sheets.push_back({"fx_flamingo_2.png", FlyingBall()});
    sheets.push_back({"fx_flamingo_3.png", Whirl()});
    return sheets;
}

}  // namespace spritegen
