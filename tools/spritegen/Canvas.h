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
        for (size_t row = 0; row < art.size(); ++row)
            for (size_t col = 0; col < art[row].size(); ++col) {
                const char c = art[row][col];
                if (c < '0' || c > '3')
                    continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx)
                        Set(x + static_cast<int>(col) * scale + dx, y + static_cast<int>(row) * scale + dy, c - '0');
            }
    }

    // Paints one pixel in grey level 0 (black) to 3 (white); pixels outside
    // the picture are left alone.
    void Set(int x, int y, int level) {
        static const uint8_t kGreys[4] = {0, 85, 170, 255};
        if (x < 0 || y < 0 || x >= width || y >= height || level < 0 || level > 3)
            return;
        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = p[1] = p[2] = kGreys[level];
        p[3] = 255;
    }

    bool IsPainted(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return false;
        return pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] != 0;
    }

    void FillRect(int x, int y, int w, int h, int level) {
        for (int dy = 0; dy < h; ++dy)
            for (int dx = 0; dx < w; ++dx)
                Set(x + dx, y + dy, level);
    }

    bool Write(const std::string& path) const {
        return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
    }

    int width;
    int height;
    std::vector<uint8_t> pixels;
};

}  // namespace spritegen
