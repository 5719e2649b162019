#include "game/flow/DemoState.h"

#include "engine/core/ConfigManager.h"
#include "engine/core/StartFlags.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/Palette.h"

namespace {
// The four grey levels the art is drawn in, darkest first.
constexpr uint8_t kGreys[4] = {0, 85, 170, 255};

// A green four-colour palette, darkest first (r, g, b, a in 0..1).
constexpr float kDemoColors[4][4] = {
    {0.059f, 0.220f, 0.059f, 1.0f},
    {0.188f, 0.384f, 0.188f, 1.0f},
    {0.545f, 0.675f, 0.059f, 1.0f},
    {0.608f, 0.737f, 0.059f, 1.0f},
};
}  // namespace

bool InstallDemoPalette() {
    if (!CurrentPaletteShader.Load("engine:vertex.glvs", "engine:palette.glfs"))
        return false;
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            ShaderColors[i][c] = kDemoColors[i][c];
    // The bands around the picture take the darkest colour too.
    for (int c = 0; c < 4; ++c)
        GetRenderState().clearColor[c] = kDemoColors[0][c];
    ScreenManager::GetInstance().SetProgram(GetCurrentShader());
    return true;
}

void DemoState::Begin() {
    if (CurrentPaletteShader.program == 0 && HasStartFlag(kStartScreen))
        InstallDemoPalette();
}

void DemoState::Update(float dt) {
    // dt is in tenths of a second: 40 logical pixels per second.
    position += dt * 4.0f;
    const float width = static_cast<float>(ConfigManager::GetInstance().GetLogicalSize().x);
    if (position > width)
        position -= width + 16.0f;
}

void DemoState::Render() {
    const GenericPoint<int> size = ConfigManager::GetInstance().GetLogicalSize();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const float band = w / 4.0f;
    // Lightest band on the left.
    for (int i = 0; i < 4; ++i) {
        const uint8_t grey = kGreys[3 - i];
        DrawSquareColor({band * static_cast<float>(i), 0.0f, band, h}, grey, grey, grey, 255, false, 0.0f);
    }
    DrawLineColor({0.0f, h - 12.0f}, {w, h - 12.0f}, kGreys[0], kGreys[0], kGreys[0], 255, 2.0f);
    DrawCircleColor({w / 2.0f, 24.0f}, 12.0f, kGreys[0], kGreys[0], kGreys[0], 255, false, 24);
    DrawSquareColor({position, h / 2.0f - 8.0f, 16.0f, 16.0f}, kGreys[3], kGreys[3], kGreys[3], 255, false, 0.0f);
    DrawSquareColor({position, h / 2.0f - 8.0f, 16.0f, 16.0f}, kGreys[0], kGreys[0], kGreys[0], 255, true, 0.0f);
}
