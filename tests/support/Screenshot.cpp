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

}  // namespace tarn::test
