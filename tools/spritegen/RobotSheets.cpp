#include "tools/spritegen/RobotSheets.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace spritegen {
namespace {

// The robots' sheet rows: standing, walking, winding up, attacking, in the
// air and hurt; four frames each, facing right.
enum Row { kStand, kWalk, kWindUp, kAttack, kAir, kHurt, kRows };

constexpr double kPi = std::numbers::pi;

// Fills the points within r of (cx, cy).
void Disc(Canvas& c, double cx, double cy, double r, int level) {
    const int r0 = static_cast<int>(std::ceil(r));
    for (int dy = -r0; dy <= r0; ++dy)
        for (int dx = -r0; dx <= r0; ++dx)
            if (dx * dx + dy * dy <= r * r)
                c.Set(static_cast<int>(std::lround(cx)) + dx, static_cast<int>(std::lround(cy)) + dy, level);
}

// A ring of the given width around (cx, cy).
void Ring(Canvas& c, double cx, double cy, double r, double width, int level) {
    const int r0 = static_cast<int>(std::ceil(r + width));
    for (int dy = -r0; dy <= r0; ++dy)
        for (int dx = -r0; dx <= r0; ++dx) {
            const double d = std::sqrt(static_cast<double>(dx * dx + dy * dy));
            if (d >= r - width / 2.0 && d <= r + width / 2.0)
                c.Set(static_cast<int>(std::lround(cx)) + dx, static_cast<int>(std::lround(cy)) + dy, level);
        }
}

// A stroke from (x, y) of the length along the angle (radians, y down).
void Stroke(Canvas& c, double x, double y, double angle, double length, int level) {
    for (double t = 0.0; t <= length; t += 0.5)
        c.Set(static_cast<int>(std::lround(x + std::cos(angle) * t)),
              static_cast<int>(std::lround(y + std::sin(angle) * t)), level);
}

// One small robot in a 16 x 32 cell whose feet rest on the cell's bottom.
// The kind changes the head: 0 the shooter's dome with an antenna, 1 the
// brawler's square jaw, 2 the flame robot's tank on its back.
void SmallRobot(Canvas& c, int left, int top, int kind, int row, int frame) {
    const int lift = row == kAir ? 3 : 0;
    const int tilt = row == kHurt ? (frame % 2 == 0 ? -1 : 1) : 0;
    const int x = left + 2 + tilt;
    const int y = top + 12 - lift;
    // Legs: apart and together by frame while walking.
    const int stride = row == kWalk ? (frame % 2 == 0 ? 2 : 0) : 1;
    c.FillRect(x + 4 - stride, y + 14, 2, 6 - lift, 0);
    c.FillRect(x + 7 + stride, y + 14, 2, 6 - lift, 0);
    c.FillRect(x + 3 - stride, y + 19 - lift, 3, 1, 1);
    c.FillRect(x + 7 + stride, y + 19 - lift, 3, 1, 1);
    // Body and head.
    c.FillRect(x + 1, y + 6, 11, 9, 0);
    c.FillRect(x + 2, y + 7, 9, 7, kind == 2 ? 2 : 1);
    c.FillRect(x + 2, y, 9, 7, 0);
    c.FillRect(x + 3, y + 1, 7, 5, 2);
    const bool hurt = row == kHurt;
    c.FillRect(x + 7, y + 2, 2, 2, hurt ? 0 : 3);  // the eye
    if (kind == 0) {
        c.FillRect(x + 5, y - 3, 1, 3, 0);
        c.Set(x + 5, y - 4, frame % 2 == 0 ? 3 : 2);
    } else if (kind == 1) {
        c.FillRect(x + 3, y + 5, 7, 1, 0);
    } else {
        c.FillRect(x - 1, y + 6, 3, 7, 0);
        c.FillRect(x, y + 7, 1, 5, 3);
    }
    // The arm: down, raised for the wind-up, forward for the attack.
    if (row == kWindUp) {
        c.FillRect(x + 10, y + 3 - frame % 2, 2, 5, 0);
    } else if (row == kAttack) {
        const int reach = kind == 1 ? 2 + frame : 3;
        c.FillRect(x + 10, y + 8, reach, 2, 0);
        c.FillRect(x + 10 + reach, y + 7, 2, 4, kind == 1 ? 0 : 1);
    } else {
        c.FillRect(x + 10, y + 8, 2, 5, 0);
    }
}

Canvas SmallRobotSheet(int kind) {
    Canvas sheet(16 * 4, 32 * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int frame = 0; frame < 4; ++frame)
            SmallRobot(sheet, frame * 16, row * 32, kind, row, frame);
    return sheet;
}

// The big shooter in a 32 x 32 cell: rows standing, flinching, winding up,
// aiming, firing and pulled by a combo.
Canvas BigRobotSheet() {
    Canvas sheet(32 * 4, 32 * kRows);
    for (int row = 0; row < kRows; ++row)
        for (int frame = 0; frame < 4; ++frame) {
            const int x = frame * 32 + (row == 1 ? frame % 2 : 0);
            const int y = row * 32 + 9;
            sheet.FillRect(x + 4, y + 16, 6, 6, 0);
            sheet.FillRect(x + 20, y + 16, 6, 6, 0);
            sheet.FillRect(x + 2, y + 2, 26, 15, 0);
            sheet.FillRect(x + 3, y + 3, 24, 13, 1);
            sheet.FillRect(x + 8, y - 4, 14, 7, 0);
            sheet.FillRect(x + 9, y - 3, 12, 5, 2);
            sheet.FillRect(x + 16, y - 2, 3, 2, row == 1 || row == 5 ? 0 : 3);
            // The cannon rises while it winds up and recoils as it fires.
            const int raise = row == 2 ? frame : row == 3 ? 3 : 0;
            const int recoil = row == 4 && frame == 1 ? 2 : 0;
            sheet.FillRect(x + 22 - recoil, y + 6 - raise, 10, 4, 0);
            sheet.FillRect(x + 23 - recoil, y + 7 - raise, 8, 2, 2);
            if (row == 4 && frame == 1)
                Disc(sheet, x + 30, y + 8, 1.5, 3);
        }
    return sheet;
}

// The flame in 32 x 16 cells: row 0 leaving the nozzle, row 1 at full length.
Canvas FlameEffect() {
    Canvas sheet(32 * 3, 16 * 2);
    for (int row = 0; row < 2; ++row)
        for (int frame = 0; frame < 3; ++frame) {
            const int left = frame * 32 + 4;
            const int length = row == 0 ? 10 : 28;
            for (int i = 0; i < length; ++i) {
                const int half = 1 + (i + frame) % 3 / 2 + i / 10;
                const int mid = row * 16 + 10 + ((i + frame) % 4 == 0 ? 1 : 0);
                sheet.FillRect(left + i, mid - half, 1, 2 * half, 2);
                sheet.Set(left + i, mid, 3);
            }
        }
    return sheet;
}

// The missile in 16 x 16 cells: one row per eighth of a turn, row 2
// pointing right and each next row an eighth further clockwise; the second
// column flickers its exhaust.
Canvas MissileSheet() {
    Canvas sheet(16 * 2, 16 * 8);
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 2; ++column) {
            const double angle = (row - 2) * kPi / 4.0;
            const double cx = column * 16 + 8.0;
            const double cy = row * 16 + 8.0;
            const double bx = cx - std::cos(angle) * 4.0;
            const double by = cy - std::sin(angle) * 4.0;
            for (double w = -1.0; w <= 1.0; w += 1.0)
                Stroke(sheet, bx - std::sin(angle) * w, by + std::cos(angle) * w, angle, 7.0, 0);
            Stroke(sheet, bx, by, angle, 6.0, 2);
            Disc(sheet, bx - std::cos(angle) * 2.0, by - std::sin(angle) * 2.0, column == 0 ? 1.0 : 1.6, 3);
        }
    return sheet;
}

// The large missile flying up in 16 x 32 cells (row 1 is used; row 0 is
// the same body without its flame).
Canvas LargeMissileSheet() {
    Canvas sheet(16 * 2, 32 * 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const int x = column * 16;
            const int y = row * 32;
            sheet.FillRect(x + 4, y + 4, 8, 18, 0);
            sheet.FillRect(x + 5, y + 5, 6, 16, 2);
            sheet.FillRect(x + 6, y + 1, 4, 3, 0);
            sheet.FillRect(x + 2, y + 18, 12, 4, 1);
            if (row == 1)
                Disc(sheet, x + 8, y + 26, column == 0 ? 2.5 : 3.5, 3);
        }
    return sheet;
}

// Puffs growing and thinning over the frames.
Canvas Puffs(int frames, int cell, int level) {
    Canvas sheet(cell * frames, cell);
    for (int f = 0; f < frames; ++f) {
        const double r = 1.0 + f * (cell / 2.0 - 1.5) / std::max(1, frames - 1);
        if (f + 1 < frames)
            Disc(sheet, f * cell + cell / 2.0 - 0.5, cell / 2.0 - 0.5, r, level);
        else
            Ring(sheet, f * cell + cell / 2.0 - 0.5, cell / 2.0 - 0.5, r, 1.0, level);
    }
    return sheet;
}

// An explosion: a white core swelling into a grey ring that breaks up.
Canvas Explosion(int frames, int cell) {
    Canvas sheet(cell * frames, cell);
    for (int f = 0; f < frames; ++f) {
        const double cx = f * cell + cell / 2.0 - 0.5;
        const double cy = cell / 2.0 - 0.5;
        const double r = 2.0 + f * (cell / 2.0 - 3.0) / (frames - 1);
        if (f < frames / 2) {
            Disc(sheet, cx, cy, r, 1);
            Disc(sheet, cx, cy, r * 0.6, 3);
        } else {
            Ring(sheet, cx, cy, r, 2.0, f + 1 == frames ? 1 : 2);
        }
    }
    return sheet;
}

// The heavy bullet flying right: a slug with a pulsing trail.
Canvas HeavyBullet() {
    Canvas sheet(16 * 4, 16);
    for (int f = 0; f < 4; ++f) {
        const int x = f * 16;
        sheet.FillRect(x + 6, 3, 8, 8, 0);
        sheet.FillRect(x + 7, 4, 6, 6, 2);
        sheet.FillRect(x + 11, 5, 2, 2, 3);
        sheet.FillRect(x + 1 + f % 2, 6, 5 - f % 2, 2, 1);
    }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawRobotSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"ranged_robot.png", SmallRobotSheet(0)});
    sheets.push_back({"melee_robot.png", SmallRobotSheet(1)});
    sheets.push_back({"pyro_robot.png", SmallRobotSheet(2)});
    sheets.push_back({"robot_ranged_big.png", BigRobotSheet()});
    sheets.push_back({"fx_pyro_robot.png", FlameEffect()});
    sheets.push_back({"missile.png", MissileSheet()});
    sheets.push_back({"final1_fx_titanbot7.png", LargeMissileSheet()});
    sheets.push_back({"fx_missile.png", Puffs(3, 8, 2)});
    sheets.push_back({"tiro_turret.png", HeavyBullet()});
    sheets.push_back({"fx_tiro_turret.png", Explosion(6, 16)});
    return sheets;
}

}  // namespace spritegen
