// A whole frame through Game::Update and Game::Render: the target cleared,
// shaken, recoloured by the palette program and shown in the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/PaletteProgram.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenManager.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

using tarn::test::DrawingState;
using tarn::test::EngineHarness;

namespace {
using tarn::test::kWindowOnly;
constexpr uint8_t kGreys[4] = {0, 85, 170, 255};

// Four vertical bands, darkest on the left, 40 logical pixels each.
void DrawBands() {
    for (int i = 0; i < 4; ++i)
        DrawSquareColor({40.0f * static_cast<float>(i), 0, 40, 144}, kGreys[i], kGreys[i], kGreys[i], 255, false, 0);
}

void MountDemoPackage() {
    std::filesystem::copy_file(tarn::test::ExecutableFolder() + "engine/enginedata.kelp", GetBasePath("demo.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("demo.kelp", "engine"));
}

// The window at 320 × 288 shows the picture at scale 2 with no bands.
void DoubleTheWindow() {
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_SetWindowSize(screen.GetWindow(), 320, 288);
    screen.OnWindowResized();
}

// The palette program of the engine package with four distinct colours.
bool InstallTestPalette() {
    static const float colors[4][4] = {
        {0.1f, 0.2f, 0.3f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f}, {0.1f, 0.8f, 0.2f, 1.0f}, {1.0f, 1.0f, 0.6f, 1.0f}};
    if (!CurrentPaletteShader.Load("engine:vertex.glvs", "engine:palette.glfs"))
        return false;
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            ShaderColors[i][c] = colors[i][c];
    ScreenManager::GetInstance().SetProgram(GetCurrentShader());
    return true;
}

void ExpectColor(const uint8_t* pixel, const float* color, const char* what) {
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pixel[c], std::lround(color[c] * 255.0f), 1) << what << " channel " << c;
}
}  // namespace

TEST(ScreenFrame, PaletteProgramRecoloursTheGreysOnTheWayToTheWindow) {
    EngineHarness engine(kWindowOnly);
    MountDemoPackage();
    ASSERT_TRUE(InstallTestPalette());
    EXPECT_EQ(ScreenManager::GetInstance().GetScreenShader().program, CurrentPaletteShader.program);
    DoubleTheWindow();
    tarn::test::RunFrames(new DrawingState(DrawBands), 1);

    tarn::Picture window = tarn::test::ReadWindow();
    for (int i = 0; i < 4; ++i)
        ExpectColor(window.At(40 + 80 * i, 100), ShaderColors[i], "band");
    // The target keeps the greys: the palette applies only when it is shown.
    const tarn::Picture target = tarn::ReadScreenTarget();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(target.At(40 + 80 * i, 100)[0], kGreys[i]);

    // The colours are set anew every frame.
    const float violet[4] = {0.5f, 0.0f, 1.0f, 1.0f};
    for (int c = 0; c < 4; ++c)
        ShaderColors[2][c] = violet[c];
    Game::Engine().Step();
    window = tarn::test::ReadWindow();
    ExpectColor(window.At(200, 100), violet, "changed band");
    EXPECT_EQ(GetRenderState().lastProgram, static_cast<GLint>(CurrentPaletteShader.program));
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
}

TEST(ScreenFrame, WithoutAPaletteProgramThePictureIsShownAsDrawn) {
    EngineHarness engine(kWindowOnly);
    tarn::test::WriteText("bad.glvs", "#version 120\nvoid main() { nonsense; }\n");
    tarn::test::WriteText("bad.glfs", "#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n");
    // A palette program that failed to build leaves nothing to draw with.
    EXPECT_FALSE(CurrentPaletteShader.Load("bad.glvs", "bad.glfs"));
    ScreenManager::GetInstance().SetProgram(GetCurrentShader());
    EXPECT_EQ(ScreenManager::GetInstance().GetScreenShader().program, 0u);
    DoubleTheWindow();
    tarn::test::RunFrames(new DrawingState(DrawBands), 1);
    const tarn::Picture window = tarn::test::ReadWindow();
    for (int i = 0; i < 4; ++i) {
        const uint8_t* pixel = window.At(40 + 80 * i, 100);
        EXPECT_EQ(pixel[0], kGreys[i]);
        EXPECT_EQ(pixel[2], kGreys[i]);
    }
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("Shader error: "), std::string::npos);
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
}

TEST(ScreenFrame, ClearColourFillsTheTargetAndTheBandsAroundThePicture) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_SetWindowSize(screen.GetWindow(), 400, 144);
    screen.OnWindowResized();  // scale 1, bands of 120 pixels left and right
    float* clear = GetRenderState().clearColor;
    clear[0] = 0.0f;
    clear[1] = 1.0f;
    clear[2] = 0.0f;
    clear[3] = 1.0f;
    tarn::test::RunFrames(new DrawingState([] { DrawSquareColor({0, 0, 10, 10}, 255, 0, 0, 255, false, 0); }), 1);
    const tarn::Picture window = tarn::test::ReadWindow();
    for (auto [x, y] : {std::pair{5, 5}, {395, 140}, {200, 100}}) {
        const uint8_t* pixel = window.At(x, y);
        EXPECT_EQ(pixel[0], 0) << x;
        EXPECT_EQ(pixel[1], 255) << x;
    }
    EXPECT_EQ(window.At(125, 5)[0], 255);
}

TEST(ScreenFrame, ShakeSlidesThePictureWithinTheTarget) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    // A new offset every frame, up to 10 pixels either way.
    screen.StartShake({10, 10}, 0.0f, 1000.0f);
    auto* state = new DrawingState([] { DrawSquareColor({0, 0, 160, 144}, 255, 255, 255, 255, false, 0); });
    tarn::test::RunFrames(state, 1);
    int checked = 0;
    for (int frame = 0; frame < 50 && checked < 3; ++frame) {
        // The offset drawn from this frame's end places the next frame.
        const GenericPoint<float> offset = screen.GetShakeOffset();
        Game::Engine().Step();
        const int ox = static_cast<int>(offset.x);
        const int oy = static_cast<int>(offset.y);
        if (ox == 0 || oy == 0)
            continue;
        ++checked;
        const tarn::Picture target = tarn::ReadScreenTarget();
        // GL's y grows upward: the picture's window rows start oy up.
        const int left = std::max(ox, 0);
        const int right = std::min(160 + ox, 160) - 1;
        const int bottom = 143 - std::max(oy, 0);
        const int top = 143 - (std::min(144 + oy, 144) - 1);
        SCOPED_TRACE(testing::Message() << "offset " << ox << "," << oy);
        EXPECT_EQ(target.At(left, top)[0], 255);
        EXPECT_EQ(target.At(right, bottom)[0], 255);
        // The uncovered strips show the clear colour (black).
        if (ox > 0)
            EXPECT_EQ(target.At(ox - 1, 72)[0], 0);
        else
            EXPECT_EQ(target.At(160 + ox, 72)[0], 0);
        if (oy > 0)
            EXPECT_EQ(target.At(80, 144 - oy)[0], 0);
        else
            EXPECT_EQ(target.At(80, -oy - 1)[0], 0);
    }
    EXPECT_EQ(checked, 3);
}
