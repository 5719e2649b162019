#include "tools/spritegen/BlockSheets.h"

#include <utility>

namespace spritegen {
namespace {

constexpr int kTile = 16;

// A stone block with an outline and a lit top-left edge.
void Stone(Canvas& sheet, int left, int top, int w, int h) {
    sheet.FillRect(left, top, w, h, 0);
    sheet.FillRect(left + 1, top + 1, w - 2, h - 2, 2);
    sheet.FillRect(left + 1, top + 1, w - 2, 1, 3);
    sheet.FillRect(left + 1, top + 1, 1, h - 2, 3);
}

// Nine stages: intact, three widening cracks, then the pieces falling
// apart and thinning out until almost nothing is left.
Canvas Brittle() {
    Canvas sheet(9 * kTile, kTile);
    for (int stage = 0; stage < 9; ++stage) {
        const int left = stage * kTile;
        if (stage < 4) {
            Stone(sheet, left, 0, kTile, kTile);
            // Each crack stage adds a jagged line.
            for (int c = 0; c < stage; ++c)
                for (int y = 2; y < 14; ++y)
                    sheet.Set(left + 4 + c * 4 + (y / 3) % 2, y, 0);
            continue;
        }
        // Falling pieces: four quarters sliding down and apart.
        const int fall = (stage - 3) * 2;
        const int size = 8 - (stage - 4);
        for (int q = 0; q < 4; ++q) {
            const int qx = (q % 2) * 8 + (q % 2 == 0 ? -(stage - 4) / 2 : (stage - 4) / 2);
            const int qy = (q / 2) * 8 + fall - 2;
            if (qy + size > kTile)
                continue;
            sheet.FillRect(left + qx + (8 - size) / 2, qy, size, size, stage < 7 ? 2 : 1);
        }
    }
    return sheet;
}

// Column 0 the shaft (a tile of it), column 1 the head; each as wide as
// the piston.
Canvas Piston(int width) {
    Canvas sheet(2 * width, kTile);
    const int rod = width / 4;
    sheet.FillRect((width - rod) / 2, 0, rod, kTile, 0);
    sheet.FillRect((width - rod) / 2 + 1, 0, rod - 2, kTile, 2);
    for (int y = 3; y < kTile; y += 6)
        sheet.FillRect((width - rod) / 2, y, rod, 1, 1);
    Stone(sheet, width, 0, width, kTile);
    sheet.FillRect(width + 2, kTile - 4, width - 4, 2, 0);
    return sheet;
}

// Row 1 shown (three frames of a pulsing core), row 2 the warning (the
// block blinks), row 3 vanishing (dissolving outline); row 0 is unused.
Canvas SwitchBlock() {
    Canvas sheet(4 * kTile, 4 * kTile);
    for (int f = 0; f < 3; ++f) {
        Stone(sheet, f * kTile, kTile, kTile, kTile);
        const int core = 4 + f * 2;
        sheet.FillRect(f * kTile + (kTile - core) / 2, kTile + (kTile - core) / 2, core, core, 1);
    }
    for (int f = 0; f < 4; ++f) {
        if (f % 2 == 0)
            Stone(sheet, f * kTile, 2 * kTile, kTile, kTile);
        else
            sheet.FillRect(f * kTile + 1, 2 * kTile + 1, kTile - 2, kTile - 2, 1);
    }
    for (int f = 0; f < 2; ++f)
        for (int y = 0; y < kTile; ++y)
            for (int x = 0; x < kTile; ++x) {
                const bool edge = x == 0 || y == 0 || x == kTile - 1 || y == kTile - 1;
                if (edge && (x + y + f) % (2 + f) == 0)
                    sheet.Set(f * kTile + x, 3 * kTile + y, 1);
            }
    return sheet;
}

// A platform of w x 8 in three frames whose rivets blink in turn.
Canvas Platform(int width) {
    Canvas sheet(3 * width, 8);
    for (int f = 0; f < 3; ++f) {
        const int left = f * width;
        sheet.FillRect(left, 0, width, 8, 0);
        sheet.FillRect(left + 1, 1, width - 2, 5, 2);
        sheet.FillRect(left + 1, 1, width - 2, 1, 3);
        for (int r = 0; r < width / 8; ++r)
            sheet.Set(left + 4 + r * 8, 3, r % 3 == f ? 3 : 1);
    }
    return sheet;
}

// Cells of 32 x 16: row 0 rising out of the lava (5 frames), row 1 afloat
// (4 frames of a rocking top), row 2 sinking (6 frames).
Canvas LavaFloater() {
    Canvas sheet(6 * 32, 3 * kTile);
    auto slab = [&](int column, int row, int top) {
        const int left = column * 32;
        const int base = row * kTile;
        for (int y = top; y < kTile; ++y)
            sheet.FillRect(left, base + y, 32, 1, y == top ? 3 : (y - top < 4 ? 2 : 1));
        // Lava licking at the bottom edge.
        for (int x = 0; x < 32; x += 3)
            sheet.Set(left + x, base + kTile - 1, 3);
    };
    for (int f = 0; f < 5; ++f)
        slab(f, 0, kTile - 3 * (f + 1));
    for (int f = 0; f < 4; ++f)
        slab(f, 1, 1 + (f % 2));
    for (int f = 0; f < 6; ++f)
        slab(f, 2, 1 + 2 * f + (f > 3 ? 2 : 0));
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawBlockSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"brittle.png", Brittle()});
    sheets.push_back({"pistao.png", Piston(kTile)});
    sheets.push_back({"pistaobig.png", Piston(2 * kTile)});
    sheets.push_back({"switchblock.png", SwitchBlock()});
    sheets.push_back({"plataformaa01.png", Platform(kTile)});
    sheets.push_back({"plataformaa02.png", Platform(2 * kTile)});
    sheets.push_back({"plataforma_lava.png", LavaFloater()});
    return sheets;
}

}  // namespace spritegen
