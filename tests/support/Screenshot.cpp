/*
 * Loads a screenshot through stb_image as four-channel RGBA pixels, and shrinks it to one pixel
 * per logical pixel by sampling the top-left pixel of each scale × scale block.
 */
#include "tests/support/Screenshot.h"

#include <stb/stb_image.h>

namespace tarn::test {

bool Screenshot::Load(const std::string& path) {
    int channels = 0;
    stbi_uc* loaded = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!loaded)
        return false;
    pixels.assign(loaded, loaded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(loaded);
    return true;
}

Screenshot Screenshot::Logical(int logicalWidth) const {
    // A 640-wide picture with the default 160 gives scale 4. A picture narrower than the logical
    // width, or a logical width of 0 or less, keeps scale 1 and is copied unchanged.
    const int scale = logicalWidth > 0 && width >= logicalWidth ? width / logicalWidth : 1;
    Screenshot out;
    out.width = width / scale;
    out.height = height / scale;
    out.pixels.reserve(static_cast<size_t>(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p = At(x * scale, y * scale);
            out.pixels.insert(out.pixels.end(), p, p + 4);
        }
    return out;
}

}  // namespace tarn::test
