#pragma once
// A small RGBA picture painted from character art and written as PNG.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <string>
#include <vector>

namespace spritegen {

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

}  // namespace spritegen
