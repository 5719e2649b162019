#include "tools/spritegen/RideSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "tools/spritegen/HeroSheets.h"

namespace spritegen {
namespace {

constexpr int kCell = 32;

void Circle(Canvas& c, float cx, float cy, float r, int level, bool filled) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            if (filled ? d <= r : std::fabs(d - r) < 0.6f)
                c.Set(x, y, level);
        }
}

void Line(Canvas& c, int x0, int y0, int x1, int y1, int level) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i) {
        const float t = steps == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(steps);
        c.Set(x0 + static_cast<int>(std::lround(t * static_cast<float>(x1 - x0))),
              y0 + static_cast<int>(std::lround(t * static_cast<float>(y1 - y0))), level);
    }
}

// A wheel of radius 4 whose spoke turns with the frame.
void Wheel(Canvas& c, int cx, int cy, int frame) {
    Circle(c, static_cast<float>(cx), static_cast<float>(cy), 4.0f, 0, true);
    Circle(c, static_cast<float>(cx), static_cast<float>(cy), 2.5f, 1, true);
    if (frame % 2 == 0)
        Line(c, cx - 2, cy, cx + 2, cy, 3);
    else
        Line(c, cx, cy - 2, cx, cy + 2, 3);
}

// One bike cell: the wheels touch the cell's row 30 (the bike's box ends 6
// pixels above the picture's bottom edge). Rows: 0 riding, 1 in the air
// (front lifted), 2 landing (rider crouched), 3 without rider.
void Bike(Canvas& c, int column, int row) {
    const int left = column * kCell;
    const int top = row * kCell;
    const int lift = row == 1 ? 2 : 0;
    const int crouch = row == 2 ? 2 : 0;
    Wheel(c, left + 7, top + 26, column);
    Wheel(c, left + 25, top + 26 - lift, column + 1);
    // Frame, tank, seat and handlebar.
    Line(c, left + 7, top + 26, left + 15, top + 20, 0);
    Line(c, left + 15, top + 20, left + 25, top + 26 - lift, 0);
    c.FillRect(left + 11, top + 17, 11, 4, 0);
    c.FillRect(left + 12, top + 18, 9, 2, 2);
    c.FillRect(left + 8, top + 16, 6, 2, 1);
    Line(c, left + 22, top + 14 - lift, left + 25, top + 26 - lift, 0);
    c.FillRect(left + 21, top + 13 - lift, 4, 2, 1);
    // The exhaust.
    c.FillRect(left + 3, top + 21, 6, 2, 1);
    if (row == 3)
        return;
    // The rider leaning into the handlebar.
    c.Paint(kHeroHead, left + 10, top + 3 + crouch);
    c.FillRect(left + 11, top + 10 + crouch, 6, 6 - crouch, 0);
    c.FillRect(left + 12, top + 11 + crouch, 4, 4 - crouch, 1);
    Line(c, left + 16, top + 12 + crouch, left + 21, top + 13 - lift, 1);
}

Canvas Motorbike() {
    Canvas sheet(2 * kCell, 4 * kCell);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            Bike(sheet, column, row);
    return sheet;
}

// Four puffs of 8 × 8 that swell and thin out.
Canvas ExhaustPuff() {
    Canvas sheet(32, 8);
    for (int f = 0; f < 4; ++f) {
        Circle(sheet, f * 8.0f + 3.5f, 4.0f, 1.5f + static_cast<float>(f) * 0.7f, f < 2 ? 2 : 1, true);
        if (f == 3)
            Circle(sheet, f * 8.0f + 3.5f, 4.0f, 1.5f, 0, true);
    }
    return sheet;
}

// The robot standing with its feet on the cell's row 30: two legs (apart
// by the stride), a body with a window for the pilot, and an antenna.
// Row 0 is drawn crouched lower, with the hatch open and nobody inside.
void Robot(Canvas& c, int column, int row, int stride, bool pilot, int raise) {
    const int left = column * kCell;
    const int top = row * kCell - raise;
    const int legTop = top + 21;
    c.FillRect(left + 10 - stride, legTop, 4, 9, 0);
    c.FillRect(left + 18 + stride, legTop, 4, 9, 0);
    c.FillRect(left + 11 - stride, legTop + 1, 2, 7, 1);
    c.FillRect(left + 19 + stride, legTop + 1, 2, 7, 1);
    c.FillRect(left + 8 - stride, legTop + 8, 7, 2, 0);
    c.FillRect(left + 17 + stride, legTop + 8, 7, 2, 0);
    c.FillRect(left + 7, top + 8, 18, 14, 0);
    c.FillRect(left + 8, top + 9, 16, 12, 2);
    c.FillRect(left + 10, top + 10, 12, 8, 0);
    if (pilot)
        c.Paint(kHeroHead, left + 12, top + 11);
    else
        c.FillRect(left + 11, top + 11, 10, 6, 1);
    Line(c, left + 16, top + 8, left + 16, top + 4, 0);
    c.Set(left + 16, top + 3, 3);
}

Canvas RobotSheet() {
    Canvas sheet(6 * kCell, 8 * kCell);
    // Parked: sunk down on its legs, empty.
    {
        const int left = 0;
        sheet.FillRect(left + 8, 24, 16, 7, 0);
        sheet.FillRect(left + 9, 25, 14, 5, 1);
        sheet.FillRect(left + 6, 14, 20, 11, 0);
        sheet.FillRect(left + 7, 15, 18, 9, 2);
        sheet.FillRect(left + 9, 16, 14, 6, 1);
    }
    // Climbing in: the pilot sinks in and the hatch closes over him.
    for (int f = 0; f < 4; ++f) {
        const int left = f * kCell;
        sheet.FillRect(left + 6, kCell + 14, 20, 17, 0);
        sheet.FillRect(left + 7, kCell + 15, 18, 15, 2);
        if (f < 3)
            sheet.Paint(kHeroHead, left + 12, kCell + 8 + f * 3);
        sheet.FillRect(left + 7, kCell + 14, 18, f + 1, 1);
    }
    const int walk[6] = {0, 1, 2, 1, 0, -1};
    for (int f = 0; f < 3; ++f)
        Robot(sheet, f, 2, walk[f], true, 0);
    Robot(sheet, 0, 3, 0, true, 0);
    for (int f = 0; f < 6; ++f)
        Robot(sheet, f, 4, walk[f], true, f % 3 == 1 ? 1 : 0);
    for (int f = 0; f < 3; ++f)
        Robot(sheet, f, 5, f == 0 ? 2 : -1, true, f * 2);
    for (int f = 0; f < 2; ++f)
        Robot(sheet, f, 6, 1 - f, true, 2);
    Robot(sheet, 0, 7, -2, true, 3);
    return sheet;
}

// Cells of 16 × 16: row 0 a sideways flame pointing left (frames 0 and 1),
// row 2 a flame pointing down.
Canvas RobotJet() {
    Canvas sheet(32, 48);
    for (int f = 0; f < 2; ++f) {
        const int length = 10 + f * 3;
        for (int i = 0; i < length; ++i) {
            const int half = (length - i) / 4;
            sheet.FillRect(f * 16 + 15 - i, 7 - half, 1, 2 * half + 2, i < 4 ? 3 : 2);
            sheet.FillRect(f * 16 + 7 - half, 32 + i, 2 * half + 2, 1, i < 4 ? 3 : 2);
        }
    }
    return sheet;
}

// Column 0 the standing wall (16 × 32 of stacked stones), column 1 what is
// left of it. The second wall is cracked through.
Canvas BrokenBox(bool cracked) {
    Canvas sheet(32, 32);
    for (int r = 0; r < 4; ++r) {
        const int y = r * 8;
        const int shift = r % 2 == 0 ? 0 : 4;
        sheet.FillRect(0, y, 16, 8, 0);
        sheet.FillRect(1, y + 1, 14, 6, 2);
        sheet.FillRect(1 + shift + 3, y + 1, 1, 6, 0);
        sheet.FillRect(1, y + 1, 14, 1, 3);
    }
    if (cracked)
        for (int y = 0; y < 32; ++y)
            sheet.Set(6 + (y / 4) % 3, y, 0);
    // The rubble at the foot of the broken wall.
    for (int i = 0; i < 5; ++i) {
        const int w = 6 - i;
        sheet.FillRect(16 + 1 + i, 32 - (i + 1) * 2, w * 2, 2, i % 2 == 0 ? 1 : 2);
    }
    sheet.FillRect(16, 30, 16, 2, 0);
    return sheet;
}

// Eight frames of 16 × 32: the bubbling front edge of the lava.
Canvas LavaEdge() {
    Canvas sheet(8 * 16, 32);
    for (int f = 0; f < 8; ++f)
        for (int y = 0; y < 32; ++y) {
            const float wave = 4.0f + 3.0f * std::sin((static_cast<float>(y) + static_cast<float>(f) * 4.0f) * 0.4f);
            const int edge = static_cast<int>(wave);
            sheet.FillRect(f * 16, y, edge, 1, 2);
            sheet.Set(f * 16 + edge, y, 3);
            if ((y + f) % 7 == 0)
                sheet.Set(f * 16 + edge / 2, y, 3);
        }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawRideSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"kestrun_moto.png", Motorbike()});
    sheets.push_back({"fumacinha_moto.png", ExhaustPuff()});
    sheets.push_back({"kestrun_robot.png", RobotSheet()});
    sheets.push_back({"fx_dogrobo1.png", RobotJet()});
    sheets.push_back({"brokenbox1.png", BrokenBox(false)});
    sheets.push_back({"brokenbox2.png", BrokenBox(true)});
    sheets.push_back({"lavawall.png", LavaEdge()});
    return sheets;
}

}  // namespace spritegen
