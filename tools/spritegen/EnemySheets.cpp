#include "tools/spritegen/EnemySheets.h"

#include <algorithm>
#include <cmath>

namespace spritegen {
namespace {

// A filled ellipse with a black rim, clipped to the cell at (left, top) of
// w x h so that it never spills into a neighbour.
void Blob(Canvas& c, int left, int top, int w, int h, float cx, float cy, float rx, float ry, int level) {
    if (rx <= 0.0f || ry <= 0.0f)
        return;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
            const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float d = dx * dx + dy * dy;
            if (d > 1.0f)
                continue;
            const float rim = 1.0f - 1.6f / std::min(rx, ry);
            c.Set(left + x, top + y, d > rim * rim ? 0 : level);
        }
}

// Two eyes looking the way the sheet faces (right).
void Eyes(Canvas& c, int x, int y) {
    c.FillRect(x, y, 2, 2, 3);
    c.FillRect(x + 4, y, 2, 2, 3);
    c.Set(x + 1, y + 1, 0);
    c.Set(x + 5, y + 1, 0);
}

// A blob standing on the bottom of a cell: its height grows with t (0 to 1).
void Slime(Canvas& c, int left, int top, int w, int h, float cx, float t, int level, bool eyes) {
    const float ry = std::max(1.5f, t * static_cast<float>(h) * 0.33f);
    const float rx = std::max(3.0f, std::min(static_cast<float>(w) * 0.45f, ry * 0.9f + 2.0f));
    const float cy = static_cast<float>(h) - ry;
    Blob(c, left, top, w, h, cx, cy, rx, ry, level);
    if (eyes && ry > 4.0f)
        Eyes(c, left + static_cast<int>(cx) - 2, top + static_cast<int>(cy - ry * 0.3f));
}

// The blob: 16 x 32 cells, its feet on row 31, its body about x 9.
Canvas BlobbySheet() {
    Canvas sheet(8 * 16, 7 * 32);
    for (int col = 0; col < 3; ++col)  // row 0: the puddle of one, two, three drips
        Blob(sheet, col * 16, 0, 16, 32, 8.0f, 30.5f, 3.0f + 2.0f * static_cast<float>(col), 1.5f + 0.5f * col, 2);
    for (int col = 0; col < 7; ++col)  // row 1: rising from the puddle
        Slime(sheet, col * 16, 32, 16, 32, 9.0f, static_cast<float>(col + 1) / 7.0f, 2, col > 3);
    for (int col = 0; col < 4; ++col)  // row 2: creeping, squeezing and stretching
        Slime(sheet, col * 16, 64, 16, 32, 9.0f + (col % 2), col % 2 ? 0.85f : 1.0f, 2, true);
    for (int col = 0; col < 8; ++col) {  // row 3: gathering itself and spitting its head
        const float t = col < 6 ? 1.0f + 0.05f * static_cast<float>(col) : 0.5f;
        Slime(sheet, col * 16, 96, 16, 32, 9.0f, t, col < 6 ? 2 : 1, col < 6);
    }
    for (int col = 0; col < 4; ++col)  // row 4: squashed flat, then gathering again
        Slime(sheet, col * 16, 128, 16, 32, 9.0f, 0.15f + 0.1f * static_cast<float>(col), 1, false);
    Slime(sheet, 0, 192, 16, 32, 9.0f, 1.0f, 2, true);  // row 6: standing
    return sheet;
}

Canvas BlobbyHeadSheet() {
    Canvas sheet(16, 16);
    Blob(sheet, 0, 0, 16, 16, 8.0f, 8.0f, 5.5f, 5.0f, 2);
    Eyes(sheet, 6, 6);
    return sheet;
}

// The maker: a nozzle on the ceiling whose drip swells over four frames.
Canvas BlobbyMakerSheet() {
    Canvas sheet(4 * 16, 16);
    for (int col = 0; col < 4; ++col) {
        const int left = col * 16;
        sheet.FillRect(left + 2, 0, 12, 3, 0);
        sheet.FillRect(left + 3, 1, 10, 1, 1);
        sheet.FillRect(left + 5, 3, 6, 3, 0);
        sheet.FillRect(left + 6, 3, 4, 2, 1);
        Blob(sheet, left, 0, 16, 16, 8.0f, 6.5f + static_cast<float>(col), 1.0f + 0.6f * col, 1.0f + 0.7f * col, 2);
    }
    return sheet;
}

// The tube: a pipe rising from the floor; rows: idle (the slime inside
// bobbing), spitting (the head coming out), spent, shaking.
Canvas BlobbyTubeSheet() {
    Canvas sheet(8 * 16, 4 * 48);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col) {
            const int left = col * 16;
            const int top = row * 48;
            const int lean = row == 3 ? (col % 2 ? 1 : -1) : 0;
            sheet.FillRect(left + 1 + lean, top + 16, 14, 32, 0);
            sheet.FillRect(left + 3 + lean, top + 18, 10, 30, 1);
            sheet.FillRect(left + lean, top + 14, 16, 4, 0);
            if (row == 2)
                continue;
            const int level = row == 1 ? std::min(col * 2, 10) : 2 + (col % 4 == 1);
            Blob(sheet, left, top, 16, 48, 8.0f + static_cast<float>(lean), static_cast<float>(18 - level), 4.5f, 3.0f,
                 2);
        }
    return sheet;
}

// The big blob: 32 x 48 cells, feet on row 47, body about x 16. Rows: its
// size by blobs absorbed, full (pulsing), diving, roaring, spraying, resting.
Canvas BlobbestSheet() {
    constexpr int kW = 32;
    constexpr int kH = 48;
    Canvas sheet(8 * kW, 6 * kH);
    auto big = [&](int col, int row, float t, bool eyes) {
        Slime(sheet, col * kW, row * kH, kW, kH, 16.0f, t, 2, eyes);
    };
    for (int col = 0; col < 4; ++col)
        big(col, 0, 0.55f + 0.12f * static_cast<float>(col), true);
    for (int col = 0; col < 8; ++col)
        big(col, 1, 0.95f + 0.05f * static_cast<float>(col % 2), true);
    for (int col = 0; col < 7; ++col)
        big(col, 2, 1.0f - 0.13f * static_cast<float>(col), col < 4);
    for (int col = 0; col < 6; ++col) {
        big(col, 3, 1.0f, true);
        // The open mouth.
        sheet.FillRect(col * kW + 11, 3 * kH + 36, 10, 2 + col / 2, 0);
    }
    for (int col = 0; col < 3; ++col) {
        big(col, 4, 0.9f + 0.05f * static_cast<float>(col), true);
        sheet.FillRect(col * kW + 12, 4 * kH + 34, 8, 3 + col, 0);
    }
    for (int col = 0; col < 4; ++col)
        big(col, 5, 0.8f, true);
    return sheet;
}

Canvas BlobbestBlobSheet() {
    Canvas sheet(4 * 16, 3 * 16);
    for (int col = 0; col < 4; ++col)
        Slime(sheet, col * 16, 0, 16, 16, 8.0f, 0.3f + 0.2f * static_cast<float>(col), 2, false);
    Slime(sheet, 0, 16, 16, 16, 8.0f, 0.8f, 2, false);
    Slime(sheet, 0, 32, 16, 16, 8.0f, 0.6f, 2, false);
    return sheet;
}

// The big head, shrinking frame by frame: sides 28, 24, 16 and 8 standing
// where the game draws each.
Canvas BlobbestHeadSheet() {
    Canvas sheet(4 * 32, 32);
    const float side[4] = {28.0f, 24.0f, 16.0f, 8.0f};
    const float x0[4] = {0.0f, 0.0f, 4.0f, 8.0f};
    const float y0[4] = {3.0f, 8.0f, 16.0f, 24.0f};
    for (int f = 0; f < 4; ++f) {
        const float r = side[f] / 2.0f;
        Blob(sheet, f * 32, 0, 32, 32, x0[f] + r, std::min(y0[f] + r, 32.0f - r), r, r, 2);
        if (f < 3)
            Eyes(sheet, f * 32 + static_cast<int>(x0[f] + r) - 2, static_cast<int>(y0[f] + r * 0.6f));
    }
    return sheet;
}

// The spray's larger shot: rising, turning, falling.
Canvas SmallHeadSheet() {
    Canvas sheet(3 * 16, 16);
    for (int f = 0; f < 3; ++f)
        Blob(sheet, f * 16, 0, 10, 10, 5.0f, 5.0f, 4.5f - 0.5f * (f == 1), 4.5f + 0.5f * (f == 1), 2);
    return sheet;
}

Canvas TinyHeadSheet() {
    Canvas sheet(16, 16);
    Blob(sheet, 0, 0, 8, 8, 4.0f, 4.0f, 3.5f, 3.5f, 2);
    return sheet;
}

// The bomber: 32 x 32 cells, feet on row 31, body about x 13. Rows:
// standing, lifting a bomb over its head, throwing, hurt.
Canvas BomberSheet() {
    Canvas sheet(5 * 32, 4 * 32);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 5; ++col) {
            const int left = col * 32;
            const int top = row * 32;
            const int tilt = row == 3 ? 2 : 0;
            sheet.FillRect(left + 8 + tilt, top + 10, 11, 10, 0);  // head and body
            sheet.FillRect(left + 9 + tilt, top + 11, 9, 8, 3);
            sheet.FillRect(left + 10 + tilt, top + 13, 3, 2, 0);  // eye slit
            sheet.FillRect(left + 7, top + 20, 13, 8, 0);
            sheet.FillRect(left + 8, top + 21, 11, 6, 1);
            sheet.FillRect(left + 8, top + 28, 4, 4, 0);  // feet
            sheet.FillRect(left + 15, top + 28, 4, 4, 0);
            int armY = 22;
            bool bomb = false;
            if (row == 1) {
                armY = 22 - 4 * col;
                bomb = true;
            } else if (row == 2) {
                armY = 6 + 5 * col;
                bomb = col == 0;
            }
            armY = std::max(armY, 4);
            sheet.FillRect(left + 19, top + std::min(armY, 22), 3, std::abs(22 - armY) + 3, 0);
            if (bomb)
                Blob(sheet, left, top, 32, 32, 21.0f, static_cast<float>(armY) - 2.0f, 4.0f, 4.0f, 1);
        }
    return sheet;
}

// The bomb: its fuse dark in row 0 and lit in row 1.
Canvas BombSheet() {
    Canvas sheet(16, 32);
    for (int row = 0; row < 2; ++row) {
        Blob(sheet, 0, row * 16, 16, 16, 4.0f, 4.5f, 4.0f, 4.0f, 1);
        sheet.Set(5, row * 16 + 1, 3);
        sheet.Set(6, row * 16, row == 1 ? 3 : 2);
        if (row == 1) {
            sheet.Set(7, 0 + 16, 3);
            sheet.Set(6, 1 + 16, 3);
        }
    }
    return sheet;
}

// A swing's arc growing over five frames of 32 x 32.
Canvas SwingSheet() {
    Canvas sheet(5 * 32, 32);
    for (int f = 0; f < 5; ++f)
        for (int a = 0; a <= 12 * (f + 1); ++a) {
            const float angle = -1.2f + static_cast<float>(a) * 0.04f;
            for (float r = 11.0f; r < 14.0f; r += 0.5f)
                sheet.Set(f * 32 + 16 + static_cast<int>(r * std::cos(angle)),
                          16 + static_cast<int>(r * std::sin(angle)), r < 12.0f ? 2 : 3);
        }
    return sheet;
}

// Seven frames of 32 x 32: a flash that swells into a ball of fire and
// breaks up into smoke.
Canvas BigExplosion() {
    Canvas sheet(7 * 32, 32);
    const float outer[7] = {5.0f, 9.0f, 12.0f, 14.0f, 15.0f, 15.0f, 14.0f};
    const float hole[7] = {0.0f, 0.0f, 2.0f, 5.0f, 8.0f, 11.0f, 12.5f};
    for (int f = 0; f < 7; ++f)
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const float d = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f);
                if (d > outer[f] || d < hole[f])
                    continue;
                const float t = d / outer[f];
                const int level = (t < 0.5f ? 3 : (t < 0.8f ? 2 : 1)) - f / 3;
                sheet.Set(f * 32 + x, y, std::max(level, 0));
            }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawEnemySheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"blobby.png", BlobbySheet()});
    sheets.push_back({"fx_blobby2.png", BlobbyHeadSheet()});
    sheets.push_back({"fx_blobby.png", BlobbyMakerSheet()});
    sheets.push_back({"blobby_tube.png", BlobbyTubeSheet()});
    sheets.push_back({"fogo_blobbest.png", BlobbestSheet()});
    sheets.push_back({"fogo_fx_blobbest1.png", BlobbestHeadSheet()});
    sheets.push_back({"fogo_fx_blobbest2.png", BlobbestBlobSheet()});
    sheets.push_back({"fogo_fx_blobbest3.png", SmallHeadSheet()});
    sheets.push_back({"fogo_fx_blobbest4.png", TinyHeadSheet()});
    sheets.push_back({"cold_bomber.png", BomberSheet()});
    sheets.push_back({"cold_fx_bomber.png", BombSheet()});
    sheets.push_back({"fx_melee_robot.png", SwingSheet()});
    sheets.push_back({"fx_explosao_big.png", BigExplosion()});
    return sheets;
}

}  // namespace spritegen
