#include "tools/spritegen/ScriptedSheets.h"

namespace spritegen {
namespace {

// The walker's feet stand on the cell's last row (it is drawn 8 pixels
// above its 24-high box, which ends at the cell's bottom).
void Bot(Canvas& c, int left, int top, int stride, int bob, bool punch, bool air) {
    const int body = top + 9 + bob;
    // Head with its eye, body with a panel, an arm.
    c.FillRect(left + 4, body, 8, 7, 0);
    c.FillRect(left + 5, body + 1, 6, 5, 2);
    c.FillRect(left + 7, body + 2, 3, 2, 3);
    c.Set(left + 8, body + 2, 0);
    c.FillRect(left + 3, body + 7, 10, 9, 0);
    c.FillRect(left + 4, body + 8, 8, 7, 1);
    c.FillRect(left + 6, body + 10, 4, 3, 2);
    if (punch)
        c.FillRect(left + 12, body + 9, 4, 3, 0);
    else
        c.FillRect(left + 12, body + 9, 2, 5, 0);
    // Legs: apart by the stride, tucked up in the air.
    const int legTop = body + 16;
    const int legLength = air ? 4 : 32 - (legTop - top);
    c.FillRect(left + 4 - stride, legTop, 3, legLength, 0);
    c.FillRect(left + 9 + stride, legTop, 3, legLength, 0);
}

Canvas BotSheet() {
    Canvas sheet(4 * 16, 5 * 32);
    Bot(sheet, 0, 0, 0, 0, false, false);
    const int strides[4] = {0, 1, 0, -1};
    for (int f = 0; f < 4; ++f)
        Bot(sheet, f * 16, 32, strides[f], f % 2, false, false);
    Bot(sheet, 0, 3 * 32, 0, 0, false, false);
    Bot(sheet, 16, 3 * 32, 0, 0, true, false);
    Bot(sheet, 0, 4 * 32, 0, 0, false, true);
    return sheet;
}

// The crab: a wide shell on four legs with a claw on each side.
void Crab(Canvas& c, int left, int top, int step, bool clawUp, bool over) {
    if (over) {
        c.FillRect(left + 4, top + 20, 24, 10, 0);
        c.FillRect(left + 6, top + 22, 20, 6, 1);
        for (int i = 0; i < 4; ++i)
            c.FillRect(left + 6 + i * 6, top + 16, 2, 4, 0);
        return;
    }
    c.FillRect(left + 5, top + 12, 22, 11, 0);
    c.FillRect(left + 6, top + 13, 20, 9, 2);
    c.FillRect(left + 10, top + 15, 4, 3, 3);
    c.FillRect(left + 18, top + 15, 4, 3, 3);
    c.Set(left + 12, top + 16, 0);
    c.Set(left + 20, top + 16, 0);
    for (int i = 0; i < 4; ++i) {
        const int lift = (i + step) % 2;
        c.FillRect(left + 6 + i * 6, top + 23, 2, 8 - lift, 0);
    }
    const int clawTop = clawUp ? top + 2 : top + 10;
    c.FillRect(left + 1, clawTop, 5, 5, 0);
    c.FillRect(left + 26, clawTop, 5, 5, 0);
    c.FillRect(left + 2, clawTop + 1, 3, 2, 3);
    c.FillRect(left + 27, clawTop + 1, 3, 2, 3);
}

Canvas CrabSheet() {
    Canvas sheet(4 * 32, 4 * 32);
    for (int f = 0; f < 2; ++f)
        Crab(sheet, f * 32, f, 0, false, false);
    for (int f = 0; f < 4; ++f)
        Crab(sheet, f * 32, 32, f, false, false);
    Crab(sheet, 0, 64, 0, true, false);
    Crab(sheet, 0, 96, 0, false, true);
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawScriptedSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"scriptbot.png", BotSheet()});
    sheets.push_back({"scriptboss.png", CrabSheet()});
    return sheets;
}

}  // namespace spritegen
