#include "tools/spritegen/HeroSheets.h"

#include <cmath>
#include <cstdlib>

namespace spritegen {

const Art kHeroHead = {
    "..0....0",
    ".0300030",
    ".0333330",
    "03303303",
    "03333333",
    "03322330",
    ".000000.",
};

namespace {

constexpr int kCellW = 16;
constexpr int kCellH = 32;
constexpr int kColumns = 6;
constexpr int kRows = 24;

// Eyes shut: hurt, ice, victory.
const Art kHeadShut = {
    "..0....0",
    ".0300030",
    ".0333330",
    "03000003",
    "03333333",
    "03322330",
    ".000000.",
};
const Art kBody = {
    ".011110.",
    "01112110",
    "01111110",
    ".011110.",
};
const Art kLegs[4] = {
    {".02..20.", ".02..20.", "002..200", "000..000"},   // standing
    {"02....20", "02....20", "02....200", "00....000"}, // stride
    {"..0220..", "..0220..", ".002200.", ".000000."},   // together
    {".02020..", "02..020.", "00...00.", "........"},   // tucked (in the air)
};

// The second hero: a hooded star-thrower with a scarf.
const Art kRiderHead = {
    "..0000..",
    ".011110.",
    "01111110",
    "01333310",
    "01303010",
    "01111110",
    ".000000.",
};
const Art kRiderHeadShut = {
    "..0000..",
    ".011110.",
    "01111110",
    "01333310",
    "01000010",
    "01111110",
    ".000000.",
};
const Art kRiderBody = {
    ".022220.",
    "02211220",
    "02222220",
    ".022220.",
};

// How one hero looks: its head (open and shut eyes) and body, and whether
// its swings hold a star instead of a sword.
struct Look {
    const Art* head;
    const Art* headShut;
    const Art* body;
    bool throws;
};
const Look kDogLook{&kHeroHead, &kHeadShut, &kBody, false};
const Look kRiderLook{&kRiderHead, &kRiderHeadShut, &kRiderBody, true};

// One pose of the hero.
struct Pose {
    int lift = 0;         // pixels the whole hero is raised
    int legs = 0;         // kLegs entry
    bool shut = false;    // eyes shut
    int sword = 0;        // 0 none, 1 forward, 2 high, 3 low, 4 back, 5 overhead
    int lean = 0;         // x shift of head and body
    bool armsUp = false;
};

void Sword(Canvas& c, int x, int y, int kind) {
    switch (kind) {
    case 1:
        for (int i = 0; i < 6; ++i)
            c.Set(x + 8 + i, y + 9, 3);
        c.Set(x + 7, y + 9, 0);
        break;
    case 2:
        for (int i = 0; i < 6; ++i)
            c.Set(x + 8 + i, y + 8 - i, 3);
        break;
    case 3:
        for (int i = 0; i < 6; ++i)
            c.Set(x + 8 + i, y + 10 + i / 2, 3);
        break;
    case 4:
        for (int i = 0; i < 5; ++i)
            c.Set(x - 1 - i, y + 9 - i / 2, 3);
        break;
    case 5:
        for (int i = 0; i < 7; ++i)
            c.Set(x + 5, y - 1 - i, 3);
        break;
    default:
        break;
    }
}

// A star held where a sword would point: a small white cross.
void HeldStar(Canvas& c, int x, int y, int kind) {
    static const int kTips[6][2] = {{0, 0}, {12, 9}, {12, 4}, {12, 12}, {-4, 7}, {5, -5}};
    if (kind <= 0 || kind > 5)
        return;
    const int sx = x + kTips[kind][0];
    const int sy = y + kTips[kind][1];
    c.Set(sx, sy, 3);
    c.Set(sx - 1, sy, 2);
    c.Set(sx + 1, sy, 2);
    c.Set(sx, sy - 1, 2);
    c.Set(sx, sy + 1, 2);
    c.Set(sx - (kind == 4 ? -1 : 1) * 3, sy, 1);  // the arm reaching for it
}

// Draws the hero with its feet on the cell's bottom row, less the lift.
void Hero(Canvas& c, int column, int row, const Pose& pose, const Look& look) {
    const int x = column * kCellW + 4;
    const int bottom = row * kCellH + kCellH - pose.lift;
    const int top = bottom - 15;
    c.Paint(pose.shut ? *look.headShut : *look.head, x + pose.lean, top);
    c.Paint(*look.body, x + pose.lean, top + 7);
    c.Paint(kLegs[pose.legs], x, top + 11);
    if (pose.armsUp) {
        c.Set(x + pose.lean - 1, top + 5, 0);
        c.Set(x + pose.lean - 1, top + 6, 1);
        c.Set(x + pose.lean + 8, top + 5, 0);
        c.Set(x + pose.lean + 8, top + 6, 1);
    }
    if (look.throws)
        HeldStar(c, x + pose.lean, top, pose.sword);
    else
        Sword(c, x + pose.lean, top, pose.sword);
}

// Both heroes share the sheet's rows: the same poses in their own looks.
Canvas HeroSheet(const Look& look) {
    Canvas sheet(kCellW * kColumns, kCellH * kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int frame = 0; frame < kColumns; ++frame) {
            Pose p;
            switch (row) {
            case 0:  // still: a slow breath
                p.lift = frame % 2;
                break;
            case 1:  // run
                p.legs = frame % 2 == 0 ? 1 : 2;
                p.lift = frame % 2;
                p.lean = 1;
                break;
            case 2:  // rising
                p.legs = 3;
                p.lift = 6;
                p.armsUp = frame % 2 == 0;
                break;
            case 3:  // top of the jump
                p.legs = 3;
                p.lift = 8;
                break;
            case 4:  // falling
                p.legs = 1;
                p.lift = 5;
                p.armsUp = true;
                break;
            case 5:  // hard knock-back
                p.shut = true;
                p.lean = -2;
                p.legs = 1;
                p.lift = 3;
                break;
            case 6: case 7: case 8: case 9: {  // the sword chain and the air swing
                const int swings[4][3] = {{2, 1, 3}, {3, 1, 2}, {5, 2, 1}, {5, 1, 3}};
                p.sword = swings[row - 6][frame % 3];
                p.lean = frame % 3 == 1 ? 1 : 0;
                p.legs = row == 9 ? 3 : 1;
                p.lift = row == 9 ? 6 : 0;
                break;
            }
            case 10:  // combo start: crouch and gleam
                p.lift = frame % 2 == 0 ? 0 : 2;
                p.sword = 4;
                p.legs = 1;
                break;
            case 11:  // combo wait
                p.sword = 5;
                p.legs = 2;
                break;
            case 12:  // combo stance
                p.sword = frame % 2 == 0 ? 1 : 3;
                p.legs = 1;
                p.lean = 1;
                break;
            case 13: case 14: case 15: case 16: case 17:  // combo strikes
                p.sword = (row + frame) % 2 == 0 ? 2 : 1;
                p.lift = 2 + (row - 13) * 2;
                p.legs = 3;
                p.lean = frame % 2;
                break;
            case 18:  // landing and closing pose
                p.sword = 4;
                p.legs = 1;
                p.lift = frame == 0 ? 0 : 1;
                break;
            case 19:  // victory
                p.armsUp = true;
                p.shut = true;
                p.sword = 5;
                p.lift = frame % 2 * 2;
                break;
            case 20:  // dash: drawn low in its own way below
                break;
            case 21:  // extra jump: a flip
                p.legs = 3;
                p.lift = 8;
                p.shut = true;
                p.lean = frame % 2 == 0 ? -1 : 1;
                break;
            case 22:  // held pose
                p.legs = 2;
                p.shut = frame >= 4;
                break;
            case 23:  // encased in ice: drawn below
                p.shut = true;
                p.legs = 2;
                break;
            default:
                break;
            }
            if (row == 20) {
                // Low along the ground: head forward, body flat.
                const int x = frame * kCellW + 2;
                const int top = row * kCellH + kCellH - 9;
                sheet.Paint(*look.head, x + 6 + frame % 2, top);
                sheet.FillRect(x, top + 3, 7, 4, 0);
                sheet.FillRect(x + 1, top + 4, 5, 2, 1);
                sheet.Set(x, top + 7, 0);
                sheet.Set(x + 3, top + 7, 0);
                sheet.Set(x + 3, top + 8, 0);
                continue;
            }
            Hero(sheet, frame, row, p, look);
            if (row == 23) {
                // A block of ice around the hero.
                const int x = frame * kCellW + 2;
                const int top = row * kCellH + kCellH - 18;
                for (int i = 0; i < 12; ++i) {
                    sheet.Set(x + i, top, 2);
                    sheet.Set(x + i, top + 17, 2);
                }
                for (int j = 0; j < 18; ++j) {
                    sheet.Set(x, top + j, 2);
                    sheet.Set(x + 11, top + j, 2);
                }
                sheet.Set(x + 2, top + 2, 3);
                sheet.Set(x + 3, top + 3, 3);
            }
        }
    }
    return sheet;
}

// Swing arcs for the four swing rows (for the star-thrower, the streak of
// the throw), the combo strike flash and the dash streak, each in cells of
// 32 × 32 with the hero at (4, 15).
Canvas FxSheet(bool throws) {
    Canvas sheet(32 * 3, 32 * 6);
    for (int row = 0; row < 4; ++row)
        for (int frame = 0; frame < 3; ++frame) {
            const int cx = frame * 32 + 12;
            const int cy = row * 32 + 22;
            if (throws) {
                // Speed lines ahead of the hand, longer as the throw goes.
                for (int line = 0; line < 3; ++line)
                    for (int i = 0; i < 4 + frame * 3; i += 2)
                        sheet.Set(cx + 2 + i + line, cy - 12 + line * 3 + row % 2, line == 1 ? 3 : 2);
                continue;
            }
            const double start = -1.2 + 0.8 * frame + 0.3 * row;
            for (int r = 9; r <= 14; ++r)
                for (int k = 0; k < 16; ++k) {
                    const double a = start + 0.06 * k;
                    const int level = r >= 13 ? 1 : (r >= 11 ? 2 : 3);
                    sheet.Set(cx + static_cast<int>(std::lround(r * std::cos(a))),
                              cy + static_cast<int>(std::lround(r * std::sin(a))), level);
                }
        }
    // The combo strike: a star burst.
    for (int i = -8; i <= 8; ++i) {
        sheet.Set(16 + i, 128 + 16, 3);
        sheet.Set(16, 128 + 16 + i, 3);
        sheet.Set(16 + i / 2, 128 + 16 + i / 2, 2);
        sheet.Set(16 - i / 2, 128 + 16 + i / 2, 2);
    }
    // The dash: speed lines behind the low hero.
    for (int line = 0; line < 3; ++line)
        for (int i = 0; i < 10 - line * 2; ++i)
            sheet.Set(2 + line * 2 + i, 160 + 24 + line * 2, line == 1 ? 3 : 2);
    return sheet;
}

Canvas JumpPuff() {
    Canvas sheet(48, 8);
    for (int frame = 0; frame < 3; ++frame)
        for (int i = 0; i < 3 + frame * 2; ++i) {
            sheet.Set(frame * 16 + 7 - i, 6 - i / 3, 2 + (frame == 0 ? 1 : 0));
            sheet.Set(frame * 16 + 8 + i, 6 - i / 3, 2);
        }
    return sheet;
}

// A fallen hero: head down, a halo above.
Canvas Death(bool rider) {
    Canvas sheet(16, 32);
    sheet.Paint(kHeadShut, 4, 14);
    sheet.Paint(kBody, 4, 21);
    for (int i = 0; i < 6; ++i)
        sheet.Set(5 + i, 10, rider ? 2 : 3);
    sheet.Set(4, 11, 2);
    sheet.Set(11, 11, 2);
    return sheet;
}

Canvas IceShards() {
    Canvas sheet(16, 8);
    const Art shard[2] = {{"..3.....", ".323....", "32223...", ".3223...", "..33...."},
                          {"........", "...3....", "..323...", ".3223...", "..3....."}};
    sheet.Paint(shard[0], 0, 1);
    sheet.Paint(shard[1], 8, 1);
    return sheet;
}

Canvas Heart() {
    Canvas sheet(40, 8);
    const Art heart = {".00.00..", "0330330.", "0333330.", ".03330..", "..030...", "...0...."};
    for (int frame = 0; frame < 5; ++frame)
        sheet.Paint(heart, frame * 8, 2 - frame / 2);
    return sheet;
}

Canvas Warning() {
    Canvas sheet(8, 8);
    sheet.Paint({"...00...", "..0330..", "..0330..", "..0330..", "...00...", "...00...", "..0330..", "...00..."}, 0,
                0);
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawHeroSheets() {
    return {{"dogsheet.png", HeroSheet(kDogLook)},     {"fx_dog.png", FxSheet(false)},
            {"ridersheet.png", HeroSheet(kRiderLook)}, {"fx_rider.png", FxSheet(true)},
            {"fx_jump.png", JumpPuff()},       {"doge_death.png", Death(false)},
            {"rider_death.png", Death(true)},  {"fx_icebreak.png", IceShards()},
            {"heart.png", Heart()},            {"warning.png", Warning()}};
}

}  // namespace spritegen
