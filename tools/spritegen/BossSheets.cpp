/*
 * Draws the two bosses' sprite sheets and their effect strips in a small set of grey levels, from
 * filled ellipses and thick strokes. Each boss sheet is a grid of 32-pixel cells: the row picks
 * the pose and the column the frame, and a per-cell routine turns both into pose parameters.
 * Effects are rows of equal frames built by Strip, whose lambda receives each frame's left edge
 * and index. DrawBossSheets pairs every canvas with the file name it is saved under.
 */
#include "tools/spritegen/BossSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spritegen {
namespace {

constexpr int kCell = 32;

// A filled ellipse (or only its rim) centred at (cx, cy).
void Ellipse(Canvas& c, float cx, float cy, float rx, float ry, int level, bool rimOnly = false) {
    // The scan covers the bounding box with one pixel of margin; the rim variant keeps points
    // whose normalised distance squared lies between 0.6 and 1, so it is a ring a few pixels
    // thick.
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const float u = (static_cast<float>(x) - cx) / rx;
            const float v = (static_cast<float>(y) - cy) / ry;
            const float d = u * u + v * v;
            if (rimOnly ? (d <= 1.0f && d >= 0.6f) : d <= 1.0f)
                c.Set(x, y, level);
        }
}

// A straight stroke from (x0, y0) to (x1, y1), `width` pixels thick.
void Stroke(Canvas& c, float x0, float y0, float x1, float y1, int level, int width = 1) {
    // The step count is the larger axis span plus one, so consecutive points lie at most a pixel
    // apart: (0,0) to (5,2) gives n = 6 and seven squares at t = 0, 1/6, ..., 1.
    const int n = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        c.FillRect(static_cast<int>(x0 + t * (x1 - x0)), static_cast<int>(y0 + t * (y1 - y0)), width, width, level);
    }
}

// --- The wolf. Its box (16 × 21) is drawn 8 right and 10 down in the cell.

// The wolf standing, crouching or leaping: a body, a head with ears
// towards the right, legs and a tail; `lean` tips it forward.
void WolfBody(Canvas& c, int left, int top, int crouch, int lean, int stride) {
    // Crouching lowers the body and flattens it: crouch 5 gives a vertical radius of 4.5 − 1.5 =
    // 3.
    const float body = static_cast<float>(top + 20 + crouch);
    Ellipse(c, left + 15.0f, body, 7.0f, 4.5f - crouch * 0.3f, 0);
    Ellipse(c, left + 15.0f, body, 5.5f, 3.0f, 2);
    const float headX = static_cast<float>(left + 22 + lean);
    // Leaning moves the head both right and down by the same amount.
    const float headY = body - 5.0f + static_cast<float>(lean);
    Ellipse(c, headX, headY, 4.0f, 3.5f, 0);
    Ellipse(c, headX, headY, 2.8f, 2.3f, 3);
    Stroke(c, headX - 2.0f, headY - 3.0f, headX - 3.0f, headY - 7.0f, 0, 2);
    Stroke(c, headX + 1.0f, headY - 3.0f, headX + 1.0f, headY - 7.0f, 0, 2);
    c.Set(static_cast<int>(headX) + 1, static_cast<int>(headY) - 1, 0);
    Stroke(c, headX + 3.0f, headY + 1.0f, headX + 6.0f, headY + 1.0f, 0);
    // The tail rises further as the body crouches.
    Stroke(c, left + 8.0f, body - 2.0f, left + 3.0f, body - 6.0f - crouch, 1, 2);
    const float feet = static_cast<float>(top + 30);
    // Stride spreads the feet apart; a negative stride draws them in under the body.
    Stroke(c, left + 11.0f, body + 3.0f, left + 10.0f - stride, feet, 0, 2);
    Stroke(c, left + 19.0f, body + 3.0f, left + 20.0f + stride, feet, 0, 2);
}

// The spinning ball: a ring with a blade mark turned by the frame.
void WolfBall(Canvas& c, int left, int top, int frame) {
    const float cx = left + 18.0f;
    const float cy = top + 20.0f;
    Ellipse(c, cx, cy, 10.0f, 10.0f, 0);
    Ellipse(c, cx, cy, 8.0f, 8.0f, 2);
    // Each frame turns the blade mark by about an eighth of a turn; the mark is a line through the
    // centre, so it looks the same after four frames.
    const float a = static_cast<float>(frame) * 0.785f;
    Stroke(c, cx - 7.0f * std::cos(a), cy - 7.0f * std::sin(a), cx + 7.0f * std::cos(a), cy + 7.0f * std::sin(a), 3, 2);
    Ellipse(c, cx, cy, 2.0f, 2.0f, 0);
}

// Little stars turning over a dizzy head.
void DizzyStars(Canvas& c, int left, int top, int frame) {
    for (int s = 0; s < 3; ++s) {
        // Frames advance the stars 1.6 radians; the three stars sit 2.1 radians, about a third of
        // a turn, apart.
        const float a = static_cast<float>(frame) * 1.6f + static_cast<float>(s) * 2.1f;
        const int x = left + 22 + static_cast<int>(6.0f * std::cos(a));
        const int y = top + 6 + static_cast<int>(2.0f * std::sin(a));
        c.FillRect(x - 1, y, 3, 1, 3);
        c.FillRect(x, y - 1, 1, 3, 3);
    }
}

void WolfCell(Canvas& c, int column, int row) {
    const int left = column * kCell;
    const int top = row * kCell;
    switch (row) {
    case 2:
    case 9:  // spinning (row 9: the dive)
        WolfBall(c, left, top, column);
        break;
    case 1:  // winding up
        WolfBody(c, left, top, 2 + column, 1, 0);
        break;
    case 3:  // landing
    case 11:
        // For columns past 3 the crouch goes negative, which lifts the body and makes it taller
        // than standing.
        WolfBody(c, left, top, 3 - column, 0, 2);
        break;
    case 4:
    case 5:  // pounce
        WolfBody(c, left, top, 0, 3, 3 + column % 2);
        // The claw streak's lower end climbs two pixels with each column.
        Stroke(c, left + 26.0f, top + 10.0f, left + 31.0f, top + 24.0f - column * 2.0f, 3, 2);
        break;
    case 6:
    case 7:
    case 8:  // on the wall: clinging, throwing, ready to dive
        // Only row 7 leans, by its column, so the throw tips further forward frame by frame.
        WolfBody(c, left, top, 1, row == 7 ? column : 0, -1);
        Stroke(c, left + 4.0f, top + 10.0f, left + 4.0f, top + 30.0f, 1, 2);
        break;
    case 10:  // the dive's slash
        WolfBody(c, left, top, 3, 2, 4);
        Stroke(c, left + 2.0f, top + 26.0f, left + 30.0f, top + 26.0f - column * 4.0f, 3, 2);
        break;
    case 12:
    case 13:  // dizzy, then open to a combo
        WolfBody(c, left, top, 4, -1, 1);
        // Adding the row starts rows 12 and 13 at different star angles.
        DizzyStars(c, left, top, column + row);
        break;
    case 14:  // comboed
        WolfBody(c, left, top, 5, -2, 5);
        break;
    default:
        WolfBody(c, left, top, 0, 0, column % 2);
        break;
    }
}

Canvas WolfSheet() {
    // Eight frames by fifteen poses, 256 × 480 pixels; rows 0 and any other unnamed row fall to
    // the walking default.
    Canvas sheet(8 * kCell, 15 * kCell);
    for (int row = 0; row < 15; ++row)
        for (int column = 0; column < 8; ++column)
            WolfCell(sheet, column, row);
    return sheet;
}

// Four cells of 48 × 32: the pounce's claw marks sweeping down.
Canvas PounceTrail() {
    Canvas sheet(4 * 48, 32);
    for (int f = 0; f < 4; ++f)
        for (int k = 0; k < 3; ++k)
            Stroke(sheet, f * 48 + 10.0f + k * 6.0f, 4.0f + f * 2.0f, f * 48 + 40.0f + k * 2.0f, 26.0f - k * 3.0f,
                   f == 3 ? 1 : 3);
    return sheet;
}

// Four cells of 16 × 16: the blade turning.
Canvas Blade() {
    Canvas sheet(4 * 16, 16);
    for (int f = 0; f < 4; ++f) {
        const float cx = f * 16 + 7.5f;
        Ellipse(sheet, cx, 7.5f, 6.0f, 6.0f, 0, true);
        for (int k = 0; k < 3; ++k) {
            // Each frame turns the three spokes 0.52 radians; the spokes are 2.094 radians, a
            // third of a turn, apart.
            const float a = static_cast<float>(f) * 0.52f + static_cast<float>(k) * 2.094f;
            Stroke(sheet, cx, 7.5f, cx + 7.0f * std::cos(a), 7.5f + 7.0f * std::sin(a), 2);
        }
        Ellipse(sheet, cx, 7.5f, 1.5f, 1.5f, 3);
    }
    return sheet;
}

// Two frames of 86 × 32: the wide slash of the dive.
Canvas DiveSlash() {
    Canvas sheet(2 * 86, 32);
    for (int f = 0; f < 2; ++f) {
        const float left = f * 86.0f;
        for (int k = 0; k < 3 - f; ++k)
            Stroke(sheet, left + 4.0f, 26.0f - k * 4.0f, left + 82.0f, 26.0f - k * 4.0f - 6.0f, 3 - f - k % 2, 2);
    }
    return sheet;
}

// --- The bear. Its box (22 × 28) is drawn 6 right and 4 down in the cell.

void Bear(Canvas& c, int left, int top, int crouch, int arm, int stride, bool jets) {
    const float body = static_cast<float>(top + 18 + crouch);
    Ellipse(c, left + 16.0f, body, 10.0f, 9.0f, 0);
    Ellipse(c, left + 16.0f, body, 8.5f, 7.5f, 1);
    Ellipse(c, left + 9.0f, body - 9.0f, 2.5f, 2.5f, 0);
    Ellipse(c, left + 23.0f, body - 9.0f, 2.5f, 2.5f, 0);
    c.FillRect(left + 8, static_cast<int>(body) - 4, 4, 2, 3);  // the visor, facing left
    c.FillRect(left + 4, static_cast<int>(body), 5, 2, 0);      // the snout
    Stroke(c, left + 10.0f, body + 2.0f, left + 4.0f - arm, body + 2.0f - arm, 0, 3);
    if (jets)
        c.FillRect(left + 24, static_cast<int>(body) - 6, 5, 10, 2);
    c.FillRect(left + 10 - stride, top + 26, 4, 5, 0);
    c.FillRect(left + 18 + stride, top + 26, 4, 5, 0);
}

Canvas BearSheet() {
    Canvas sheet(6 * kCell, 18 * kCell);
    for (int row = 0; row < 18; ++row)
        for (int column = 0; column < 6; ++column) {
            const int left = column * kCell;
            const int top = row * kCell;
            // Rows 7, 9 and 10 show the jet on the back; rows 5, 6 and 13 crouch; rows 2 and 14–16
            // swing the arm three pixels further out.
            const bool flying = row == 9 || row == 10 || row == 7;
            const int crouch = row == 5 || row == 6 || row == 13 ? 2 : 0;
            const int arm = row == 2 || row == 14 || row == 15 || row == 16 ? 3 + column % 2 : column % 2;
            // Only row 9 moves the feet, three pixels apart in alternating directions per column.
            Bear(sheet, left, top, crouch, arm, row == 9 ? (column % 2 == 0 ? 3 : -3) : 0, flying);
            if (row == 13 || row == 11)
                DizzyStars(sheet, left, top - 2, column);
            // Row 17 puts a bright ring round the whole bear.
            if (row == 17)
                Ellipse(sheet, left + 16.0f, top + 18.0f, 13.0f, 12.0f, 3, true);
        }
    return sheet;
}

// A row of frames of w × h, each drawn by `frame`.
template <typename F>
Canvas Strip(int frames, int w, int h, F frame) {
    Canvas sheet(frames * w, h);
    for (int f = 0; f < frames; ++f)
        frame(sheet, f * w, f);
    return sheet;
}

// Jet flames, 4 cells of 32 × 32, flickering; `size` grows them.
Canvas Jet(float size) {
    return Strip(4, 32, 32, [size](Canvas& c, int left, int f) {
        // The flame's length flickers between size and size + 2; its right end stays near x = 28
        // of the cell.
        const float len = size + static_cast<float>(f % 2) * 2.0f;
        Ellipse(c, left + 28.0f - len / 2.0f, 18.0f, len / 2.0f, 3.0f, 2);
        Ellipse(c, left + 28.0f - len / 3.0f, 18.0f, len / 4.0f, 1.5f, 3);
    });
}

// A puff of w × w frames that swells and fades.
Canvas Puff(int frames, int w) {
    return Strip(frames, w, w, [frames, w](Canvas& c, int left, int f) {
        // The product is integer before the division: with 5 frames of 16 the radius steps 2, 3,
        // 4, 5, 6. The later half of the frames draws only a rim, and the last frame dims to level
        // 1.
        const float r = 2.0f + static_cast<float>(f * (w / 2 - 3)) / static_cast<float>(frames);
        Ellipse(c, left + w / 2.0f, w / 2.0f, r, r, f + 1 < frames ? 3 : 1, f > frames / 2);
    });
}

Canvas BombDig() {
    return Strip(4, 16, 16, [](Canvas& c, int left, int f) {
        // The bomb sinks 1.5 pixels a frame into the ground strip at the bottom.
        Ellipse(c, left + 4.0f, 8.0f + f * 1.5f, 3.5f, 4.0f, 0);
        Ellipse(c, left + 4.0f, 8.0f + f * 1.5f, 2.0f, 2.5f, 2);
        c.FillRect(left, 14, 8, 2, 1);
    });
}

// Twelve columns of 16 × 64: the blast rising, then dying down.
Canvas BlastColumn() {
    return Strip(12, 16, 64, [](Canvas& c, int left, int f) {
        // Heights are 16, 32, 48, 64 while rising, then fall by 7 a frame to 15 at frame 11; top
        // keeps the column standing on the bottom edge.
        const int height = f < 4 ? 16 * (f + 1) : 64 - (f - 4) * 7;
        const int top = 64 - height;
        c.FillRect(left + 3, top, 10, height, f >= 2 && f <= 7 ? 3 : 2);
        // The inner core is four pixels shorter; the max keeps its height from going negative.
        c.FillRect(left + 6, top + 2, 4, std::max(0, height - 4), 2);
    });
}

// Ten cells of 32 × 16: the beam opening, full, then closing.
Canvas Beam(bool head) {
    return Strip(10, 32, 16, [head](Canvas& c, int left, int f) {
        // Thickness runs 1, 2, 3 while opening, 6 for frames 3–8, then 2 for the closing frame 9.
        const int thick = f < 3 ? f + 1 : (f <= 8 ? 6 : 2);
        c.FillRect(left, 8 - thick / 2, 32, thick, f >= 3 && f <= 8 ? 3 : 2);
        if (head)
            Ellipse(c, left + 4.0f, 8.0f, 4.0f, static_cast<float>(thick) / 2.0f + 2.0f, 3);
    });
}

}  // namespace

std::vector<NamedSheet> DrawBossSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"cold_wolfang.png", WolfSheet()});
    // Both 5-frame puffs, fx_2 and fx_3, are drawn identically; fx_5 and fx_8 differ only in frame
    // count.
    sheets.push_back({"cold_fx_wolfang_1.png", PounceTrail()});
    sheets.push_back({"cold_fx_wolfang_2.png", Blade()});
    sheets.push_back({"cold_fx_wolfang_3.png", DiveSlash()});
    sheets.push_back({"blastbear_blastbear.png", BearSheet()});
    sheets.push_back({"blastbear_fx_1.png", Jet(10.0f)});
    sheets.push_back({"blastbear_fx_2.png", Puff(5, 16)});
    sheets.push_back({"blastbear_fx_3.png", Puff(5, 16)});
    sheets.push_back({"blastbear_fx_4.png", Jet(16.0f)});
    sheets.push_back({"blastbear_fx_5.png", Puff(4, 16)});
    sheets.push_back({"blastbear_fx_6.png", BombDig()});
    sheets.push_back({"blastbear_fx_7.png", BlastColumn()});
    sheets.push_back({"blastbear_fx_8.png", Puff(12, 16)});
    sheets.push_back({"blastbear_fx_9.png", Beam(true)});
    sheets.push_back({"blastbear_fx_10.png", Beam(false)});
    return sheets;
}

}  // namespace spritegen
