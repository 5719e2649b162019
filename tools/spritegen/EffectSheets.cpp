#include "tools/spritegen/EffectSheets.h"

#include "tools/spritegen/MoleFlamingoSheets.h"

#include <cmath>

namespace spritegen {
namespace {

// The row of the big death sheet that holds the placeholder boss.
constexpr int kBossRow = 8;
// The row of the big death sheet that holds the bomber's pieces.
constexpr int kBomberRow = 7;

// Six frames of 16 × 16: a white flash that swells, darkens and opens into
// a ring of smoke.
Canvas Explosion() {
    Canvas sheet(96, 16);
    const float outer[6] = {3.0f, 5.0f, 7.0f, 7.5f, 7.5f, 7.0f};
    const float hole[6] = {0.0f, 0.0f, 2.0f, 4.0f, 5.5f, 6.0f};
    // How far the frame has burnt down: later frames are darker.
    const int burn[6] = {0, 0, 1, 1, 2, 2};
    for (int f = 0; f < 6; ++f)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const float d = std::hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
                if (d > outer[f] || d < hole[f])
                    continue;
                const float t = d / outer[f];
                int level = t < 0.45f ? 3 : (t < 0.8f ? 2 : 1);
                level -= burn[f];
                sheet.Set(f * 16 + x, y, level < 0 ? 0 : level);
            }
    return sheet;
}

// A robot filling a cell of w × 32 (w = 48 or 96), cut by the game into
// three fragments across. Row 0 is a round-headed walker, row 1 (and row 7
// of the big sheet, the bomber's) a box-shaped brute, row 8 (big sheet only)
// the placeholder boss: a round core with a visor on two stubby legs.
void Robot(Canvas& sheet, int row, int scale) {
    const int top = row * 32;
    const int w = 48 * scale;
    auto block = [&](int x, int y, int bw, int bh, int level) {
        sheet.FillRect(x * scale, top + y, bw * scale, bh, level);
    };
    if (row == kBossRow) {
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 48; ++x) {
                const float d = std::hypot((static_cast<float>(x) - 23.5f) / 1.6f, static_cast<float>(y) - 13.0f);
                if (d <= 12.5f)
                    block(x, y, 1, 1, d > 11.0f ? 0 : (y < 9 ? 3 : 1));
            }
        block(12, 10, 24, 5, 0);   // visor
        block(16, 11, 5, 3, 3);
        block(27, 11, 5, 3, 3);
        block(14, 26, 8, 6, 0);    // legs
        block(26, 26, 8, 6, 0);
    } else if (row == 0) {
        block(14, 4, 20, 12, 0);   // head outline
        block(15, 5, 18, 10, 3);
        block(19, 8, 3, 3, 0);     // eyes
        block(27, 8, 3, 3, 0);
        block(12, 16, 24, 12, 0);  // body
        block(13, 17, 22, 10, 1);
        block(16, 19, 16, 2, 2);   // chest stripe
        block(14, 28, 6, 4, 0);    // feet
        block(28, 28, 6, 4, 0);
    } else {
        block(8, 2, 32, 26, 0);
        block(9, 3, 30, 24, 2);
        block(12, 7, 24, 6, 0);    // visor
        block(14, 9, 6, 2, 3);
        block(28, 9, 6, 2, 3);
        block(12, 17, 24, 7, 1);   // grille
        for (int i = 0; i < 4; ++i)
            block(14 + 6 * i, 18, 2, 5, 0);
        block(10, 28, 10, 4, 0);
        block(28, 28, 10, 4, 0);
    }
    // Jagged tears where the fragments part.
    for (int cut = 1; cut < 3; ++cut)
        for (int y = 0; y < 32; y += 2) {
            const int x = cut * w / 3 - 1 + (y / 2) % 2;
            if (sheet.IsPainted(x, top + y))
                sheet.Set(x, top + y, 0);
        }
}

// The small sheet holds the walker and the brute, and the two copters on
// rows 3 and 5; the big one also the placeholder boss on its row, and the
// crawler's shell and body, and the wind mouth, as brutes.
Canvas DeadMobs(int scale) {
    const bool big = scale > 1;
    constexpr int kMouthRow = 9;
    Canvas sheet(48 * scale, big ? 32 * (kMouthRow + 1) : 32 * 6);
    Robot(sheet, 0, scale);
    Robot(sheet, 1, scale);
    if (big) {
        Robot(sheet, kBomberRow, scale);
        Robot(sheet, kBossRow, scale);
    }
    DrawBossHalves(sheet, big);
    for (int row : big ? std::vector<int>{2, 3, kMouthRow} : std::vector<int>{3, 5})
        Robot(sheet, row, scale);
    return sheet;
}

// The disk: a floppy of 12 × 12 in each 16 × 16 frame; frame 0 is the disk
// at rest, frames 1 to 5 run a glint across it.
Canvas Disk() {
    Canvas sheet(96, 16);
    for (int f = 0; f < 6; ++f) {
        const int x0 = f * 16 + 2;
        sheet.FillRect(x0, 2, 12, 12, 0);
        sheet.FillRect(x0 + 1, 3, 10, 10, 1);
        sheet.FillRect(x0 + 3, 3, 6, 4, 2);   // shutter
        sheet.FillRect(x0 + 6, 4, 2, 2, 0);
        sheet.FillRect(x0 + 3, 9, 6, 4, 3);   // label
        if (f == 0)
            continue;
        // The glint: a small cross moving down the diagonal.
        const int gx = x0 + 2 * f;
        const int gy = 2 + 2 * f;
        sheet.Set(gx, gy, 3);
        sheet.Set(gx - 1, gy, 3);
        sheet.Set(gx + 1, gy, 3);
        sheet.Set(gx, gy - 1, 3);
        sheet.Set(gx, gy + 1, 3);
    }
    return sheet;
}

// The extra life: the hero's face bobbing in four frames.
Canvas Life() {
    const Art face = {
        "....000000....",
        "...03333330...",
        "..0333333330..",
        "..0330330330..",
        "..0333333330..",
        "...03322330...",
        "....000000....",
        "...01111110...",
        "..0111111110..",
    };
    const int lift[4] = {0, 1, 2, 1};
    Canvas sheet(64, 16);
    for (int f = 0; f < 4; ++f)
        sheet.Paint(face, f * 16 + 1, 5 - lift[f]);
    return sheet;
}

// The health refill: a heart that beats, outlined in black.
Canvas Heart() {
    Canvas sheet(64, 16);
    const float size[4] = {5.5f, 6.0f, 6.5f, 6.0f};
    for (int f = 0; f < 4; ++f) {
        // The classic heart curve, (u² + v² − 1)³ − u² v³ ≤ 0.
        auto inside = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= 16 || y >= 16)
                return false;
            const float u = (static_cast<float>(x) - 7.5f) / size[f];
            const float v = (8.5f - static_cast<float>(y)) / size[f];
            const float a = u * u + v * v - 1.0f;
            return a * a * a - u * u * v * v * v <= 0.0f;
        };
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (!inside(x, y))
                    continue;
                const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
                const float u = (static_cast<float>(x) - 7.5f) / size[f];
                const float v = (8.5f - static_cast<float>(y)) / size[f];
                const bool shine = u > -0.75f && u < -0.3f && v > 0.25f && v < 0.7f;
                sheet.Set(f * 16 + x, y, edge ? 0 : (shine ? 3 : 2));
            }
    }
    return sheet;
}

}  // namespace

std::vector<NamedSheet> DrawEffectSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"fx_explosao_peq.png", Explosion()});
    sheets.push_back({"fx_dead_mobs.png", DeadMobs(1)});
    sheets.push_back({"fx_dead_mobs_big.png", DeadMobs(2)});
    sheets.push_back({"item_disq.png", Disk()});
    sheets.push_back({"item_vida.png", Life()});
    sheets.push_back({"item_hp.png", Heart()});
    return sheets;
}

}  // namespace spritegen
