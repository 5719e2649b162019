#include "tools/spritegen/MenuSheets.h"

namespace spritegen {
namespace {

// An arrow pointing right, 8 × 16, its tip on row 7: text drawn 5 pixels
// below the cursor's top has its middle there.
Canvas Cursor() {
    Canvas sheet(8, 16);
    sheet.Paint({"11......", "1311....", "133311..", "1333331.", "133311..", "1311....", "11......"}, 0, 4);
    return sheet;
}

// The dog from the ears down to the belly, facing right; the tail and the
// legs change per frame.
const Art kDogBody = {
    "..........00....",
    ".........0330...",
    "........033330..",
    "........0303300.",
    "........0333320.",
    "........0333000.",
    "..00000003330...",
    "..011111133330..",
    "..012222111110..",
    "..011111111110..",
    "..01111111110...",
};
const Art kTails[] = {
    {"0.", "00", ".0"},
    {"..", "00", "00"},
};
const Art kDogLegs[] = {
    {"..01.01..01.01..", "..00.00..00.00..", "................"},
    {"...01.01.01..01.", "...00.00.00..00.", "................"},
    {"..01..0101..01..", "..00..0000..00..", "................"},
};

// Two rows of four 16 × 32 cells; the menus walk row 1, row 0 stands.
Canvas DogSheet() {
    Canvas sheet(64, 64);
    const int legs[4] = {0, 1, 0, 2};
    const int top = 32 - static_cast<int>(kDogBody.size()) - 3;
    for (int row = 0; row < 2; ++row)
        for (int frame = 0; frame < 4; ++frame) {
            const int x = frame * 16;
            const int y = row * 32 + top;
            sheet.Paint(kDogBody, x, y);
            sheet.Paint(kTails[row == 0 ? 0 : frame % 2], x, y + 4);
            sheet.Paint(kDogLegs[row == 0 ? 0 : legs[frame]], x, y + static_cast<int>(kDogBody.size()));
        }
    return sheet;
}

// The frame the control bindings are listed in: 116 × 62, a light line
// with cut corners and a darker shadow inside, open in the middle.
Canvas ControlFrame() {
    constexpr int w = 116;
    constexpr int h = 62;
    Canvas sheet(w, h);
    sheet.FillRect(2, 0, w - 4, 1, 2);
    sheet.FillRect(2, h - 1, w - 4, 1, 2);
    sheet.FillRect(0, 2, 1, h - 4, 2);
    sheet.FillRect(w - 1, 2, 1, h - 4, 2);
    sheet.Set(1, 1, 2);
    sheet.Set(w - 2, 1, 2);
    sheet.Set(1, h - 2, 2);
    sheet.Set(w - 2, h - 2, 2);
    sheet.FillRect(2, 1, w - 4, 1, 1);
    sheet.FillRect(1, 2, 1, h - 4, 1);
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawMenuSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"select.png", Cursor()});
    sheets.push_back({"dogsheet.png", DogSheet()});
    sheets.push_back({"menu_control_fx1.png", ControlFrame()});
    return sheets;
}

}  // namespace spritegen
