#include "tools/spritegen/TileSheet.h"

#include <utility>

namespace spritegen {
namespace {

constexpr int kTile = 16;

// Dark earth with a scatter of lighter stones.
void Earth(Canvas& sheet, int left, int top) {
    sheet.FillRect(left, top, kTile, kTile, 1);
    const int stones[][2] = {{2, 3}, {9, 1}, {13, 6}, {5, 9}, {11, 12}, {1, 13}, {7, 5}};
    for (const auto& stone : stones)
        sheet.FillRect(left + stone[0], top + stone[1], 2, 1, 2);
}

void Water(Canvas& sheet, int left, int top, int phase) {
    sheet.FillRect(left, top, kTile, kTile, 2);
    // Two rows of ripples that shift by half a wave between the frames.
    for (int x = 0; x < kTile; ++x) {
        const int wave = (x + phase * 4) % 8;
        sheet.Set(left + x, top + 2 + (wave < 4 ? 0 : 1), 3);
        sheet.Set(left + x, top + 9 + (wave < 4 ? 1 : 0), 3);
    }
}

}  // namespace

NamedSheet DrawTileSheet() {
    Canvas sheet(4 * kTile, 3 * kTile);
    // 1: earth.
    Earth(sheet, 16, 0);
    // 2: ground, earth under a light top edge.
    Earth(sheet, 32, 0);
    sheet.FillRect(32, 0, kTile, 3, 3);
    sheet.FillRect(32, 3, kTile, 1, 0);
    // 3: a solid block, outlined with a lit corner.
    sheet.FillRect(48, 0, kTile, kTile, 0);
    sheet.FillRect(49, 1, 14, 14, 2);
    sheet.FillRect(49, 1, 14, 1, 3);
    sheet.FillRect(49, 1, 1, 14, 3);
    // 4 and 5: water.
    Water(sheet, 0, 16, 0);
    Water(sheet, 16, 16, 1);
    // 6: a thin platform on the top half.
    sheet.FillRect(32, 16, kTile, 5, 0);
    sheet.FillRect(33, 17, 14, 3, 3);
    // 7: four spikes on a dark base.
    for (int spike = 0; spike < 4; ++spike)
        for (int y = 0; y < 8; ++y) {
            const int span = (y + 2) / 2;
            sheet.FillRect(48 + spike * 4 + (4 - span) / 2, 22 + y, span, 1, y < 6 ? 3 : 2);
        }
    sheet.FillRect(48, 30, kTile, 2, 1);
    // 8: a conveyor belt, rollers under a ridged band.
    sheet.FillRect(0, 32, kTile, kTile, 0);
    for (int x = 0; x < kTile; x += 4)
        sheet.FillRect(x + 1, 33, 2, 2, 3);
    for (int roller = 0; roller < 2; ++roller) {
        sheet.FillRect(2 + roller * 8, 38, 5, 5, 2);
        sheet.FillRect(4 + roller * 8, 40, 1, 1, 0);
    }
    // 9: ice, pale with a few glints.
    sheet.FillRect(16, 32, kTile, kTile, 3);
    sheet.FillRect(16, 47, kTile, 1, 2);
    for (int glint = 0; glint < 3; ++glint)
        sheet.FillRect(18 + glint * 5, 35 + glint * 3, 3, 1, 2);
    // 10: the top of a floor that lies two pixels above the grid: earth in
    // the tile's last two rows, with a stone.
    sheet.FillRect(32, 46, kTile, 2, 1);
    sheet.FillRect(38, 47, 2, 1, 2);
    return {"tileset.png", std::move(sheet)};
}

}  // namespace spritegen
