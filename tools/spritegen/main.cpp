// kelp-sprites OUTDIR
// Draws the demo's pictures into OUTDIR as PNG files: the hero's walk
// sheet, a spinning coin and the window icon. Everything is drawn in the
// four grey levels that the palette program turns into the palette's four
// colours, and transparency.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// '.' transparent, '0' black, '1' dark grey, '2' light grey, '3' white.
using Art = std::vector<std::string>;

struct Canvas {
    Canvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    // Paints the art with its top-left corner at (x, y), each art pixel a
    // block of scale × scale.
    void Paint(const Art& art, int x, int y, int scale = 1) {
        static const uint8_t kGreys[4] = {0, 85, 170, 255};
        for (size_t row = 0; row < art.size(); ++row)
            for (size_t col = 0; col < art[row].size(); ++col) {
                const char c = art[row][col];
                if (c < '0' || c > '3')
                    continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + static_cast<int>(col) * scale + dx;
                        const int py = y + static_cast<int>(row) * scale + dy;
                        uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
                        p[0] = p[1] = p[2] = kGreys[c - '0'];
                        p[3] = 255;
                    }
            }
    }

    bool Write(const std::string& path) const {
        return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
    }

    int width;
    int height;
    std::vector<uint8_t> pixels;
};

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

    const std::pair<const Canvas*, const char*> files[] = {{&hero, "hero.png"}, {&coin, "coin.png"}, {&icon, "icon.png"}};
    for (const auto& [canvas, name] : files) {
        if (!canvas->Write(folder + name)) {
            std::fprintf(stderr, "kelp-sprites: cannot write %s%s\n", folder.c_str(), name);
            return 1;
        }
    }
    return 0;
}
