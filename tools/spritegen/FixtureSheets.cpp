#include "tools/spritegen/FixtureSheets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spritegen {
namespace {

// A filled disc, or a ring one pixel wide.
void Disc(Canvas& c, float cx, float cy, float r, int level, bool ring = false) {
    for (int y = static_cast<int>(cy - r - 1); y <= static_cast<int>(cy + r + 1); ++y)
        for (int x = static_cast<int>(cx - r - 1); x <= static_cast<int>(cx + r + 1); ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            if (ring ? std::fabs(d - r) < 0.7f : d <= r)
                c.Set(x, y, level);
        }
}

// A thick stroke from a point along an angle (degrees, y downwards).
void Barrel(Canvas& c, float x, float y, float degrees, float length, int level) {
    const float a = degrees * 3.14159265f / 180.0f;
    for (float t = 0.0f; t <= length; t += 0.5f) {
        const int px = static_cast<int>(std::lround(x + t * std::cos(a)));
        const int py = static_cast<int>(std::lround(y + t * std::sin(a)));
        c.FillRect(px - 1, py - 1, 2, 2, level);
    }
}

// The turret in a 32 × 32 cell, facing right; its box's 24 × 20 sits at
// (2, 11). Charging fills the barrel's glow, firing kicks it back.
void TurretCell(Canvas& c, int column, int row) {
    const int x = column * 32;
    const int y = row * 32;
    const int kick = row == 2 ? std::max(0, 3 - column) : 0;
    c.FillRect(x + 3, y + 25, 26, 6, 0);  // base
    c.FillRect(x + 4, y + 26, 24, 4, 1);
    c.FillRect(x + 7, y + 14, 14, 12, 0);  // housing
    c.FillRect(x + 8, y + 15, 12, 10, 2);
    c.FillRect(x + 19 - kick, y + 17, 12, 5, 0);  // barrel
    c.FillRect(x + 20 - kick, y + 18, 10, 3, 1);
    c.FillRect(x + 11, y + 18, 4, 3, 0);  // sight
    if (row == 1)
        c.FillRect(x + 20, y + 18, std::min(10, column + 1), 3, 3);
}

Canvas Turret() {
    Canvas sheet(9 * 32, 3 * 32);
    const int frames[3] = {1, 9, 7};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < frames[row]; ++column)
            TurretCell(sheet, column, row);
    return sheet;
}

// A flash of 16 × 16 that bursts and fades, pointing right.
Canvas Flash(int frames, int levelStart) {
    Canvas sheet(frames * 16, 16);
    for (int f = 0; f < frames; ++f) {
        const float r = 2.0f + 1.5f * static_cast<float>(f);
        Disc(sheet, static_cast<float>(f * 16) + 8.0f, 8.0f, std::min(r, 7.0f),
             std::max(0, levelStart - f / 2), f >= frames - 2);
    }
    return sheet;
}

// A copter body in a 16 × 32 cell; its box (14 × 16) starts 4 below the
// cell's top. The dropping row opens its hatch.
void CopterCell(Canvas& c, int column, int row, bool dork) {
    const int x = column * 16;
    const int y = row * 32;
    c.FillRect(x + 7, y + 5, 2, 3, 0);  // mast
    c.FillRect(x + 2, y + 8, 12, 9, 0);
    c.FillRect(x + 3, y + 9, 10, 7, dork ? 1 : 2);
    c.FillRect(x + 3, y + 10, 4, 3, 3);  // window
    c.FillRect(x + 12, y + 11, 4, 2, 0);  // tail
    c.FillRect(x + 4, y + 18, 8, 1, 0);  // skids
    if (row == 1)
        c.FillRect(x + 6, y + 16, 4, 2 + column, 0);
}

Canvas Copter(bool dork) {
    Canvas sheet(32, 64);
    CopterCell(sheet, 0, 0, dork);
    for (int column = 0; column < 2; ++column)
        CopterCell(sheet, column, 1, dork);
    return sheet;
}

// The rotor over the mast, turning through four frames.
Canvas Rotor() {
    Canvas sheet(64, 64);
    const int spans[4] = {7, 4, 1, 4};
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 4; ++f)
            sheet.FillRect(f * 16 + 8 - spans[f], row * 32 + 4, 2 * spans[f], 1, 0);
    return sheet;
}

// The bird, 16 × 16, wings up, level, down, level; it flies left.
Canvas Bird() {
    Canvas sheet(64, 16);
    const int wing[4] = {-3, 0, 3, 0};
    for (int f = 0; f < 4; ++f) {
        const int x = f * 16;
        sheet.FillRect(x + 4, 7, 9, 5, 0);
        sheet.FillRect(x + 5, 8, 7, 3, 2);
        sheet.FillRect(x + 1, 8, 3, 2, 0);  // beak
        sheet.FillRect(x + 12, 7, 3, 2, 0);  // tail
        sheet.Set(x + 6, 8, 0);              // eye
        sheet.FillRect(x + 7, 7 + std::min(0, wing[f]), 4, std::abs(wing[f]) + 1, 1);
    }
    return sheet;
}

// The crawler in a 32 × 32 cell; its box (32 × 20) starts 11 below the
// cell's top. Rows: 0 still, 1 crawling right, 2 crawling left, 3 wind-up
// (the launcher rises), 4 firing. Without the shell the body shows.
void CrawlerCell(Canvas& c, int column, int row, bool shell) {
    const int x = column * 32;
    const int y = row * 32;
    const int step = (row == 1 || row == 2) ? column % 2 : 0;
    for (int leg = 0; leg < 5; ++leg)
        c.FillRect(x + 4 + leg * 6, y + 28 + ((leg + step) % 2), 2, 3, 0);
    c.FillRect(x + 2, y + 17, 28, 11, 0);
    c.FillRect(x + 3, y + 18, 26, 9, shell ? 1 : 2);
    if (shell)
        for (int plate = 0; plate < 4; ++plate)
            c.FillRect(x + 5 + plate * 6, y + 19, 1, 7, 0);
    const bool left = row == 2;
    c.FillRect(left ? x + 1 : x + 26, y + 20, 5, 5, 0);  // head
    c.Set(left ? x + 2 : x + 29, y + 21, 3);
    if (row >= 3) {
        const int lift = row == 3 ? column * 2 : 6;
        c.FillRect(x + 12, y + 16 - lift, 8, lift + 2, 0);  // launcher
        c.FillRect(x + 13, y + 17 - lift, 6, lift, shell ? 2 : 3);
    }
}

Canvas Crawler(bool shell) {
    Canvas sheet(6 * 32, 5 * 32);
    const int frames[5] = {5, 6, 6, 4, 3};
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < frames[row]; ++column)
            CrawlerCell(sheet, column, row, shell);
    return sheet;
}

// Smoke puffs that swell and thin out, 16 × 16 each.
Canvas Smoke(int frames) {
    Canvas sheet(frames * 16, 16);
    for (int f = 0; f < frames; ++f)
        Disc(sheet, static_cast<float>(f * 16) + 8.0f, 8.0f, 2.0f + static_cast<float>(f), f < 3 ? 2 : 1,
             f >= frames / 2);
    return sheet;
}

// The fish in a 16 × 32 cell; its box (16 × 12) starts 12 below the
// cell's top. Rows: 0 rising (nose up), 1 biting (the jaw opens and
// shuts), 2 falling (nose down).
void FishCell(Canvas& c, int column, int row) {
    const int x = column * 16;
    const int y = row * 32;
    const int jaw = row == 1 ? std::min(column, 4 - column) : 0;
    c.FillRect(x + 4, y + 10, 8, 16, 0);
    c.FillRect(x + 5, y + 11, 6, 14, 2);
    c.FillRect(x + 3, y + 24, 10, 4, 0);  // tail
    const int head = row == 2 ? y + 24 : y + 10;
    c.FillRect(x + 6, head + (row == 2 ? -4 : 2), 4, 2, 1);
    c.Set(x + 6, head + (row == 2 ? -6 : 4), 3);
    if (jaw > 0)
        c.FillRect(x + 5, y + 8 - jaw, 6, jaw + 1, 0);
}

Canvas Fish() {
    Canvas sheet(5 * 16, 3 * 32);
    const int frames[3] = {1, 5, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < frames[row]; ++column)
            FishCell(sheet, column, row);
    return sheet;
}

// The eye in a 16 × 16 cell: a lid that opens from column 2 of the
// opening row, stays open while shooting, shuts from column 2 of the
// closing row.
Canvas Eye() {
    Canvas sheet(8 * 16, 4 * 16);
    const int frames[4] = {1, 4, 8, 4};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < frames[row]; ++column) {
            const int x = column * 16;
            const int y = row * 16;
            const bool open = (row == 1 && column >= 2) || row == 2 || (row == 3 && column < 2);
            Disc(sheet, static_cast<float>(x) + 8.0f, static_cast<float>(y) + 8.0f, 6.5f, 0);
            if (open) {
                Disc(sheet, static_cast<float>(x) + 8.0f, static_cast<float>(y) + 8.0f, 5.0f, 3);
                const float glance = row == 2 ? static_cast<float>(column % 3 - 1) : 0.0f;
                Disc(sheet, static_cast<float>(x) + 8.0f + glance, static_cast<float>(y) + 8.0f, 2.0f, 0);
            } else {
                Disc(sheet, static_cast<float>(x) + 8.0f, static_cast<float>(y) + 8.0f, 5.0f, 1);
                sheet.FillRect(x + 3, y + 8, 10, 1, 0);
            }
        }
    return sheet;
}

// The wall turret: a row per mounting side (ceiling, right wall, floor,
// left wall), a column per barrel position, the barrel along its shot.
Canvas Wallie() {
    Canvas sheet(5 * 16, 4 * 16);
    // The first barrel position's angle per side; each next turns 45
    // degrees back.
    const float first[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    for (int side = 0; side < 4; ++side)
        for (int aim = 0; aim < 5; ++aim) {
            const int x = aim * 16;
            const int y = side * 16;
            if (side == 0)
                sheet.FillRect(x + 2, y, 12, 4, 0);
            else if (side == 1)
                sheet.FillRect(x + 12, y + 2, 4, 12, 0);
            else if (side == 2)
                sheet.FillRect(x + 2, y + 12, 12, 4, 0);
            else
                sheet.FillRect(x, y + 2, 4, 12, 0);
            const float cx = static_cast<float>(x) + (side == 1 ? 11.0f : side == 3 ? 4.0f : 8.0f);
            const float cy = static_cast<float>(y) + (side == 0 ? 4.0f : side == 2 ? 11.0f : 8.0f);
            Disc(sheet, cx, cy, 3.5f, 1);
            Barrel(sheet, cx, cy, first[side] - 45.0f * static_cast<float>(aim), 6.0f, 0);
        }
    return sheet;
}

// The wind mouth in a 32 × 32 cell, facing right; its box (24 × 20)
// sits at (2, 11). Rows: 0 idle, 1 opening, 2 open, 3 blowing (the lips
// quiver), 4 closing, 5 resting.
Canvas Mouth() {
    Canvas sheet(5 * 32, 6 * 32);
    const int frames[6] = {5, 2, 3, 2, 3, 2};
    const int gape[6][5] = {{0, 0, 0, 0, 0}, {1, 3, 0, 0, 0}, {4, 5, 6, 0, 0},
                            {6, 5, 0, 0, 0}, {4, 2, 1, 0, 0}, {0, 0, 0, 0, 0}};
    for (int row = 0; row < 6; ++row)
        for (int column = 0; column < frames[row]; ++column) {
            const int x = column * 32;
            const int y = row * 32;
            sheet.FillRect(x + 3, y + 12, 24, 19, 0);
            sheet.FillRect(x + 4, y + 13, 22, 17, 2);
            sheet.FillRect(x + 6, y + 15, 4, 3, 0);  // eye
            const int g = gape[row][column];
            sheet.FillRect(x + 18, y + 22 - g / 2, 9, g + 1, g > 0 ? 0 : 1);
            if (row == 5)
                sheet.FillRect(x + 6, y + 16, 4, 1, 3);  // eye shut
        }
    return sheet;
}

// The breath: streaks that run towards the mouth (row 0) or away from it
// (row 1) over ten frames of 32 × 32.
Canvas Breath() {
    Canvas sheet(10 * 32, 2 * 32);
    for (int row = 0; row < 2; ++row)
        for (int f = 0; f < 10; ++f)
            for (int streak = 0; streak < 3; ++streak) {
                const int phase = row == 0 ? 9 - f : f;
                const int sx = (phase * 3 + streak * 11) % 28;
                sheet.FillRect(f * 32 + sx, row * 32 + 14 + streak * 4, 4, 1, streak == 1 ? 3 : 2);
            }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawFixtureSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"turret.png", Turret()});
    sheets.push_back({"fx_turret.png", Flash(4, 3)});
    sheets.push_back({"copterbot.png", Copter(false)});
    sheets.push_back({"copterdork.png", Copter(true)});
    sheets.push_back({"fx_copterbot.png", Rotor()});
    sheets.push_back({"turbirb.png", Bird()});
    sheets.push_back({"missile_caterpilar.png", Crawler(true)});
    sheets.push_back({"missile_caterpilar2.png", Crawler(false)});
    sheets.push_back({"fx_missile_caterpilar.png", Smoke(6)});
    sheets.push_back({"lava_fish.png", Fish()});
    sheets.push_back({"bulleteye.png", Eye()});
    sheets.push_back({"wallie.png", Wallie()});
    sheets.push_back({"succinator.png", Mouth()});
    sheets.push_back({"fx_succinator.png", Breath()});
    return sheets;
}

}  // namespace spritegen
