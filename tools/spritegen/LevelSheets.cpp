#include "tools/spritegen/LevelSheets.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "tools/spritegen/DemoFont.h"

namespace spritegen {
namespace {

// The frame around the hero's health, drawn at (6, 6): a box for the lives
// digit (drawn at (13, 9)) or the frame's own mark, and a bar under the
// health dots, which start at (20, 9).
Canvas HealthFrame(const std::string& mark) {
    Canvas frame(56, 12);
    frame.FillRect(0, 0, 12, 12, 0);
    frame.FillRect(1, 1, 10, 10, 1);
    if (!mark.empty())
        PaintText(frame, mark, 2, 3, 3);
    frame.FillRect(12, 1, 44, 10, 0);
    frame.FillRect(13, 2, 42, 8, 1);
    return frame;
}

// The boss's bar, drawn at (93, 6) under dots from (95, 9).
Canvas BossBar() {
    Canvas bar(46, 10);
    bar.FillRect(0, 0, 46, 10, 0);
    bar.FillRect(1, 1, 44, 8, 1);
    return bar;
}

// One point of health: a thin column, so that dots two pixels apart stay
// apart.
Canvas HealthDot() {
    Canvas dot(1, 4);
    dot.FillRect(0, 0, 1, 4, 3);
    return dot;
}

// The combo's key prompt: one row of 32 × 32 cells per key (left, right,
// up, down, A, X), one column per step of its countdown (0 to 5), the bar
// under the key running out from column to column.
Canvas Arrows() {
    constexpr int kCell = 32;
    Canvas sheet(6 * kCell, 6 * kCell);
    const Art up = {"...00...", "..0330..", ".033330.", "03333330", "00033000", "..0330..", "..0330..", "..0000.."};
    for (int key = 0; key < 6; ++key) {
        for (int step = 0; step < 6; ++step) {
            const int left = step * kCell;
            const int top = key * kCell;
            sheet.FillRect(left + 4, top + 2, 24, 22, 0);
            sheet.FillRect(left + 5, top + 3, 22, 20, 1);
            if (key >= 4) {
                const std::string letter = key == 4 ? "A" : "X";
                PaintText(sheet, letter, left + 16 - TextWidth(letter, 2) / 2, top + 7, 3, 2);
            } else {
                // The up arrow turned to the key's direction, twice its size.
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        int sx = x;
                        int sy = y;
                        if (key == 0) {  // left
                            sx = y;
                            sy = x;
                        } else if (key == 1) {  // right
                            sx = y;
                            sy = 7 - x;
                        } else if (key == 3) {  // down
                            sy = 7 - y;
                        }
                        const char c = up[sy][sx];
                        if (c != '.')
                            sheet.FillRect(left + 8 + 2 * x, top + 5 + 2 * y, 2, 2, c - '0');
                    }
            }
            const int bar = 4 * (6 - step);
            sheet.FillRect(left + 16 - bar / 2, top + 26, bar, 3, 3);
        }
    }
    return sheet;
}

// The ten digits, 4 × 6 each, in white.
Canvas Digits() {
    Canvas digits(40, 6);
    for (int d = 0; d < 10; ++d)
        PaintText(digits, std::to_string(d), d * 4, 0, 3);
    return digits;
}

// A four-pointed star turning a quarter over `frames` cells.
Canvas Star(int frames, int size) {
    Canvas sheet(frames * size, size);
    const double c = (size - 1) / 2.0;
    for (int f = 0; f < frames; ++f)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double angle = f * 3.14159265358979 / (2.0 * frames);
                const double dx = x - c;
                const double dy = y - c;
                const double u = std::abs(dx * std::cos(angle) + dy * std::sin(angle));
                const double v = std::abs(-dx * std::sin(angle) + dy * std::cos(angle));
                if (u + v * 3.0 <= c + 0.5 || v + u * 3.0 <= c + 0.5)
                    sheet.Set(f * size + x, y, u + v < 1.2 ? 3 : 1);
            }
    return sheet;
}

// The enemies' pellet, two frames that wobble.
Canvas Shot() {
    Canvas shot(16, 8);
    for (int f = 0; f < 2; ++f) {
        shot.Paint({"..11....", ".1221...", "122331..", "1233331.", "122331..", ".1221..."}, f * 8 + (f % 2), 1);
    }
    return shot;
}

// A sweeping cut over two frames of 16 × 16.
Canvas Cut() {
    Canvas cut(32, 16);
    for (int f = 0; f < 2; ++f)
        for (int t = 0; t <= 12; ++t) {
            const double angle = -1.2 + t * 0.2;
            if (t > 4 + f * 6 || t < f * 4)
                continue;
            const int x = f * 16 + 8 + static_cast<int>(std::lround(6.0 * std::cos(angle)));
            const int y = 8 + static_cast<int>(std::lround(6.0 * std::sin(angle)));
            cut.Set(x, y, 3);
            cut.Set(x - 1, y, 2);
        }
    return cut;
}

// The demo level's sky: light with a band of clouds and far hills.
Canvas DemoBackground() {
    Canvas sky(160, 144);
    sky.FillRect(0, 0, 160, 144, 3);
    for (int x = 0; x < 160; ++x) {
        const int cloud = 20 + static_cast<int>(std::lround(3.0 * std::sin(x / 7.0)));
        if ((x / 24) % 2 == 0)
            sky.FillRect(x, cloud, 1, 4, 2);
        const int hill = 90 + static_cast<int>(std::lround(8.0 * std::sin(x / 17.0)));
        sky.FillRect(x, hill, 1, 144 - hill, 2);
    }
    return sky;
}

}  // namespace

std::vector<NamedSheet> DrawLevelSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"playerhp.png", HealthFrame("")});
    sheets.push_back({"playerhp_easy.png", HealthFrame("E")});
    sheets.push_back({"playerhp_rider.png", HealthFrame("R")});
    sheets.push_back({"bossbar.png", BossBar()});
    sheets.push_back({"hpdot.png", HealthDot()});
    sheets.push_back({"setas.png", Arrows()});
    sheets.push_back({"numeros_1.png", Digits()});
    sheets.push_back({"shoot.png", Shot()});
    sheets.push_back({"shuriken.png", Star(3, 16)});
    sheets.push_back({"smolriken.png", Star(3, 8)});
    sheets.push_back({"fx_tiro_corte.png", Cut()});
    sheets.push_back({"demo_bg.png", DemoBackground()});
    return sheets;
}

}  // namespace spritegen
