#include "tools/spritegen/TitleSheets.h"

#include <cmath>
#include <string>

#include "tools/spritegen/DemoFont.h"

namespace spritegen {
namespace {

constexpr int kScreenW = 160;
constexpr int kScreenH = 144;

void PaintCentered(Canvas& canvas, const std::string& text, int y, int ink, int scale) {
    PaintText(canvas, text, (canvas.width - TextWidth(text, scale)) / 2, y, ink, scale);
}

// A filled disc of grey level `level`.
void Disc(Canvas& canvas, int cx, int cy, int radius, int level) {
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x)
            if (x * x + y * y <= radius * radius)
                canvas.Set(cx + x, cy + y, level);
}

// The studio's card: a black screen with a ringed emblem and the name.
Canvas Logo() {
    Canvas logo(kScreenW, kScreenH);
    logo.FillRect(0, 0, kScreenW, kScreenH, 0);
    Disc(logo, 80, 56, 22, 3);
    Disc(logo, 80, 56, 17, 0);
    Disc(logo, 80, 56, 12, 2);
    // A kelp leaf waving up through the emblem.
    for (int y = 0; y < 30; ++y) {
        const int x = 80 + static_cast<int>(std::lround(4.0 * std::sin(y / 4.0)));
        logo.FillRect(x - 1, 70 - y, 3, 1, 1);
    }
    PaintCentered(logo, "TARN", 90, 3, 2);
    PaintCentered(logo, "kelp works", 106, 2, 1);
    return logo;
}

// The title: the name big on the light ground, hills along the horizon and
// the dark ground from row 75 down left plain for the menu's entries, which
// the menu font writes in white.
Canvas TitlePicture() {
    Canvas title(kScreenW, kScreenH);
    title.FillRect(0, 0, kScreenW, kScreenH, 3);
    for (int x = 0; x < kScreenW; ++x) {
        const int hill = 60 + static_cast<int>(std::lround(5.0 * std::sin(x / 13.0) + 3.0 * std::sin(x / 5.0)));
        title.FillRect(x, hill, 1, 72 - hill, 2);
    }
    title.FillRect(0, 72, kScreenW, 2, 1);
    title.FillRect(0, 74, kScreenW, 1, 0);
    title.FillRect(0, 75, kScreenW, kScreenH - 75, 1);
    // The name with a dark shadow one step down and right.
    PaintCentered(title, "KESTRUN", 17, 1, 4);
    PaintCentered(title, "KESTRUN", 16, 0, 4);
    PaintCentered(title, "a sword in the tarn", 42, 1, 1);
    title.FillRect(0, kScreenH - 6, kScreenW, 6, 0);
    return title;
}

Canvas Credits() {
    Canvas credits(kScreenW, kScreenH);
    credits.FillRect(0, 0, kScreenW, kScreenH, 0);
    PaintCentered(credits, "THANK YOU", 60, 3, 2);
    PaintCentered(credits, "for playing", 76, 2, 1);
    return credits;
}

// The hero's face on a dark tile.
Canvas Icon() {
    Canvas icon(16, 16);
    icon.FillRect(0, 0, 16, 16, 1);
    icon.Paint({"..000000..", ".03333330.", "0333333330", "0330330330", "0333333330", ".03322330.", "..000000.."},
               3, 4);
    return icon;
}

}  // namespace

std::vector<NamedSheet> DrawTitleSheets() {
    std::vector<NamedSheet> sheets;
    sheets.push_back({"qzlogo.png", Logo()});
    sheets.push_back({"title.png", TitlePicture()});
    sheets.push_back({"credits.png", Credits()});
    sheets.push_back({"icone16.png", Icon()});
    return sheets;
}

}  // namespace spritegen
