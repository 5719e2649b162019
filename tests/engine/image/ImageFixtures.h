#pragma once
// Small images made by the tests: PNG files in the base folder or in a
// package, a sheet of frames whose cells tell apart their frame and their
// corners, and what drawing left in the screen target.
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/AssetMannager.h"
#include "engine/image/TarnTexture.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/DrawingState.h"
#include "tests/support/TestFiles.h"
#include "tools/kelppack/PackageWriter.h"

namespace tarn::test {

// Packed as r | g << 8 | b << 16 | a << 24, the engine's colour layout.
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
           static_cast<uint32_t>(a) << 24;
}

using PixelFunction = std::function<uint32_t(int x, int y)>;

inline std::vector<uint8_t> MakePng(int width, int height, const PixelFunction& color) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t c = color(x, y);
            for (int i = 0; i < 4; ++i)
                pixels[(static_cast<size_t>(y) * width + x) * 4 + i] = static_cast<uint8_t>(c >> (8 * i));
        }
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<uint8_t>*>(context);
            out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &png, width, height, 4, pixels.data(), width * 4);
    return png;
}

// The colour of frame i of a sheet, and the marker in each frame's top-left
// quarter that shows which way a frame was flipped.
constexpr uint32_t FrameColor(int frame) {
    return Rgba(static_cast<uint8_t>(40 + 50 * frame), 30, 200);
}
constexpr uint32_t kMarker = Rgba(255, 255, 0);

// A sheet of `frames` cells of cell × cellHeight across and `rows` rows.
// Row r of frame i has the colour of frame i + 4r.
inline PixelFunction SheetPixels(int cell, int cellHeight) {
    return [=](int x, int y) {
        if (x % cell < cell / 2 && y % cellHeight < cellHeight / 2)
            return kMarker;
        return FrameColor(x / cell + 4 * (y / cellHeight));
    };
}

inline void WritePng(const std::string& name, int width, int height, const PixelFunction& color) {
    WriteFile(name, MakePng(width, height, color));
}

// Mounts a package of the named PNG images under the alias.
inline void MountImages(const std::string& alias, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    kelp::PackageWriter writer;
    for (const auto& [name, bytes] : files)
        writer.Add(name, bytes);
    WriteFile(alias + ".kelp", writer.Build());
    ASSERT_TRUE(ResourceManager::GetInstance().Load(alias + ".kelp", alias));
}

// Draws one frame of the game with the drawing and answers the screen target.
inline Picture DrawFrame(std::function<void()> draw) {
    RunFrames(new DrawingState(std::move(draw)), 1);
    return ReadScreenTarget();
}

inline uint32_t PixelAt(const Picture& picture, int x, int y) {
    const uint8_t* p = picture.At(x, y);
    return Rgba(p[0], p[1], p[2], p[3]);
}

// The screen target's colour where nothing was drawn.
constexpr uint32_t kBackground = Rgba(0, 0, 0, 255);

}  // namespace tarn::test
