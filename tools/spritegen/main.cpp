// kelp-sprites OUTDIR
// Draws the demo's pictures into OUTDIR as PNG files: the hero's walk
// sheet, a spinning coin, the window icon and the bitmap font's sheet, with
// the font's glyph table beside it, the same font in white for the game's
// menus, the game package's effect, item and block sheets, the demo level's
// tile sheet and the menus' cursor, palette preview and control frame, the
// title screen's pictures and the pictures every level loads (HUD, shared
// effects and shots) with the demo level's background, and what the hero
// rides and the triggers show (the motorbike, the robot, the walls, lava),
// the walking robots and the common shots, the other enemies, and the
// bosses with their shots. Everything is drawn
// in the four grey levels that the palette
// program turns into the palette's four colours, and transparency.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/spritegen/BlockSheets.h"
#include "tools/spritegen/BossSheets.h"
#include "tools/spritegen/Canvas.h"
#include "tools/spritegen/DemoFont.h"
#include "tools/spritegen/DurrRivalSheets.h"
#include "tools/spritegen/EffectSheets.h"
#include "tools/spritegen/EnemySheets.h"
#include "tools/spritegen/FixtureSheets.h"
#include "tools/spritegen/HeroSheets.h"
#include "tools/spritegen/LevelSheets.h"
#include "tools/spritegen/MenuSheets.h"
#include "tools/spritegen/MoleFlamingoSheets.h"
#include "tools/spritegen/RideSheets.h"
#include "tools/spritegen/RobotSheets.h"
#include "tools/spritegen/ScriptedSheets.h"
#include "tools/spritegen/TileSheet.h"
#include "tools/spritegen/TitanSheets.h"
#include "tools/spritegen/TitleSheets.h"
// The writer's code lives here; the headers above only declare it.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using spritegen::Art;
using spritegen::Canvas;

namespace {

// The hero from the head down to the belt; the legs change per frame.
const Art kHeroTop = {
    "................",
    ".....000000.....",
    "....03333330....",
    "...0333333330...",
    "...0330330330...",
    "...0333333330...",
    "....03322330....",
    ".....000000.....",
    "....01111110.00.",
    "...011122111030.",
    "...01111111100..",
    "....01111110....",
};

const Art kLegs[] = {
    {
        ".....02..20.....",
        ".....02..20.....",
        "....002..200....",
        "....000..000....",
    },
    {
        "....02....20....",
        "...02......20...",
        "..002......200..",
        "..000......000..",
    },
    {
        "......0220......",
        "......0220......",
        ".....002200.....",
        ".....000000.....",
    },
};

// Walk cycle: legs apart, wide, apart, together.
const int kWalk[4] = {0, 1, 0, 2};

const Art kCoin[4] = {
    {
        "..1111..",
        ".133331.",
        "13322331",
        "13233231",
        "13233231",
        "13322331",
        ".133331.",
        "..1111..",
    },
    {
        "...11...",
        "..1331..",
        ".132231.",
        ".133231.",
        ".133231.",
        ".132231.",
        "..1331..",
        "...11...",
    },
    {
        "...11...",
        "...11...",
        "...13...",
        "...13...",
        "...13...",
        "...13...",
        "...11...",
        "...11...",
    },
    {
        "...11...",
        "..1331..",
        ".132231.",
        ".132331.",
        ".132331.",
        ".132231.",
        "..1331..",
        "...11...",
    },
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";

    Canvas hero(64, 16);
    for (int frame = 0; frame < 4; ++frame) {
        hero.Paint(kHeroTop, frame * 16, 0);
        hero.Paint(kLegs[kWalk[frame]], frame * 16, static_cast<int>(kHeroTop.size()));
    }

    Canvas coin(32, 8);
    for (int frame = 0; frame < 4; ++frame)
        coin.Paint(kCoin[frame], frame * 8, 0);

    Canvas icon(32, 32);
    icon.Paint(kHeroTop, 0, 0, 2);
    icon.Paint(kLegs[0], 0, static_cast<int>(kHeroTop.size()) * 2, 2);

    const spritegen::DemoFont font = spritegen::DrawDemoFont();
    // The game's menu font: the same glyphs in white, to stand out on the
    // darkest palette colour.
    const spritegen::DemoFont menuFont = spritegen::DrawDemoFont('3');

    const std::pair<const Canvas*, const char*> files[] = {{&hero, "hero.png"},
                                                           {&coin, "coin.png"},
                                                           {&icon, "icon.png"},
                                                           {&font.sheet, "font.png"},
                                                           {&menuFont.sheet, "letras.png"}};
    for (const auto& [canvas, name] : files) {
        if (!canvas->Write(folder + name)) {
            std::fprintf(stderr, "kelp-sprites: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    std::vector<spritegen::NamedSheet> sheets = spritegen::DrawEffectSheets();
    sheets.push_back(spritegen::DrawTileSheet());
    for (auto* draw : {spritegen::DrawMenuSheets, spritegen::DrawHeroSheets, spritegen::DrawTitleSheets,
                       spritegen::DrawLevelSheets, spritegen::DrawBlockSheets, spritegen::DrawRideSheets,
                       spritegen::DrawEnemySheets, spritegen::DrawRobotSheets, spritegen::DrawDurrRivalSheets,
                       spritegen::DrawBossSheets, spritegen::DrawMoleFlamingoSheets,
                       spritegen::DrawScriptedSheets, spritegen::DrawTitanSheets,
                       spritegen::DrawFixtureSheets})
        for (spritegen::NamedSheet& sheet : draw())
            sheets.push_back(std::move(sheet));
    for (const spritegen::NamedSheet& sheet : sheets) {
        if (!sheet.canvas.Write(folder + sheet.file)) {
            std::fprintf(stderr, "kelp-sprites: cannot write %s%s\n", folder.c_str(), sheet.file.c_str());
            return 1;
        }
    }
    FILE* table = std::fopen((folder + "font.kelpt").c_str(), "wb");
    bool written = table && std::fwrite(font.table.data(), 1, font.table.size(), table) == font.table.size();
    if (table)
        written = std::fclose(table) == 0 && written;
    if (!written) {
        std::fprintf(stderr, "kelp-sprites: cannot write %sfont.kelpt\n", folder.c_str());
        return 1;
    }
    return 0;
}
