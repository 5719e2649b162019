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
    sheets.push_back({"menu_control_fx1.png", ControlFrame()});
    return sheets;
}

}  // namespace spritegen
