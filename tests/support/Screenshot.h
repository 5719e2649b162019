#pragma once
// A picture the program wrote of its screen target (TARN_TEST_SCREENSHOT),
// read back as RGBA pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

struct Screenshot {
    // False when the file cannot be read as an image.
    bool Load(const std::string& path);
    // The picture at one pixel per logical pixel: the screen target is kept
    // at the window's scale, each logical pixel a block of scale × scale.
    Screenshot Logical(int logicalWidth = 160) const;
    const uint8_t* At(int x, int y) const { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }

    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace tarn::test
