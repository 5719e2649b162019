#include "tools/spritegen/LevelSheets.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "tools/spritegen/DemoFont.h"

namespace spritegen {
namespace {

// The frame around the hero's health: a portrait box and a bar of slots.
Canvas HealthFrame(const std::string& mark) {
    Canvas frame(48, 16);
    frame.FillRect(0, 0, 16, 16, 0);
    frame.FillRect(1, 1, 14, 14, 2);
    PaintText(frame, mark, 5, 5, 0);
    frame.FillRect(16, 4, 32, 8, 0);
    frame.FillRect(17, 5, 30, 6, 3);
    return frame;
}

Canvas BossBar() {
    Canvas bar(8, 48);
    bar.FillRect(0, 0, 8, 48, 0);
    bar.FillRect(1, 1, 6, 46, 3);
    bar.Paint({"0..0", ".00.", ".00.", "0..0"}, 2, 2);
    return bar;
}

Canvas HealthDot() {
    Canvas dot(4, 4);
    dot.Paint({".11.", "1221", "1221", ".11."}, 0, 0);
    return dot;
}

// Up, down, left, right, 8 × 8 each.
Canvas Arrows() {
    Canvas arrows(32, 8);
    const Art up = {"...00...", "..0330..", ".033330.", "03333330", "00033000", "..0330..", "..0330..", "..0000.."};
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Turn the up arrow into the other three.
                int sx = x;
                int sy = y;
                if (i == 1)
                    sy = 7 - y;
                else if (i == 2)
                    std::swap(sx, sy);
                else if (i == 3) {
                    sx = y;
                    sy = 7 - x;
                }
                const char c = up[sy][sx];
                if (c != '.')
                    arrows.Set(i * 8 + x, y, c - '0');
            }
    return arrows;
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
    sheets.push_back({"playerhp.png", HealthFrame("K")});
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
