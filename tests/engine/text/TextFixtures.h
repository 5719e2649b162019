#pragma once
// An engine with fonts, a window and the packed engine package (whose
// "default.ttf" is the default font), and helpers to find what a frame drew.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/ScreenCapture.h"
#include "tests/engine/image/ImageFixtures.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

constexpr uint32_t kTextServices = kStartSDL | kStartFonts | kStartScreen | kStartBaseFiles;

// Lays the packed engine package where start-up mounts it.
struct StagedEnginePackage {
    StagedEnginePackage() {
        std::filesystem::create_directories(GetBasePath("engine"));
        std::filesystem::copy_file(ExecutableFolder() + "engine/enginedata.kelp", GetBasePath("engine/enginedata.kelp"),
                                   std::filesystem::copy_options::overwrite_existing);
    }
};

class TextEngine : public testing::Test {
protected:
    explicit TextEngine(uint32_t flags = kTextServices) : engine(flags) {}
    StagedEnginePackage package;
    EngineHarness engine;
};

// Copies the default font out of the engine package into a plain file of the
// base folder.
inline void WriteDefaultFontFile(const std::string& name) {
    SDL_RWops* stream = ResourceManager::GetInstance().GetFile("engine:default.ttf");
    ASSERT_NE(stream, nullptr);
    uint64_t length = 0;
    auto bytes = ReadAllFromRW(stream, length);
    SDL_RWclose(stream);
    ASSERT_TRUE(bytes && length > 1);
    WriteFile(name, std::vector<uint8_t>(bytes.get(), bytes.get() + length - 1));
}

// The smallest rectangle holding every pixel that differs from the
// background; w and h are 0 when nothing was drawn.
struct Box {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "(" << box.x << ", " << box.y << ", " << box.w << " x " << box.h << ")";
}

inline Box PaintedBox(const Picture& picture, uint32_t background = kBackground) {
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (PixelAt(picture, x, y) != background) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

// Every painted pixel's colour, once each.
inline std::vector<uint32_t> PaintedColors(const Picture& picture) {
    std::vector<uint32_t> colors;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t c = PixelAt(picture, x, y);
            if (c != kBackground && std::find(colors.begin(), colors.end(), c) == colors.end())
                colors.push_back(c);
        }
    return colors;
}

inline size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

}  // namespace tarn::test
