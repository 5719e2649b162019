/*
 * Checks how ScreenManager fits the 160 × 144 logical picture into the window, either by
 * whole-number scaling with centred bands or by stretching to fill it, and what a too-small window
 * makes it do. With the engine started through EngineHarness, it also checks the window and target
 * framebuffer made at start-up and the picture as shown after a resize. Further tests cover the
 * naming and reporting of GL errors, that closing happens once, and that a context which cannot be
 * made leaves no window. Many checks read the console file to see what the engine logged.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenManager.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"
#include "engine/io/BasePath.h"
#include "tests/support/TestFiles.h"

using tarn::test::DrawingState;
using tarn::test::EngineHarness;

namespace {
using tarn::test::kWindowOnly;

// One row of the fit table: the window size, the stretch flag, and the expected scale, scaled
// picture size and band offset.
struct LetterboxCase {
    int width;
    int height;
    bool stretch;
    GenericPoint<float> scale;
    GenericPoint<int> scaled;
    GenericPoint<int> offset;
};

// Compares only the colour channels and leaves alpha out.
bool Same(const uint8_t* pixel, uint8_t r, uint8_t g, uint8_t b) {
    return pixel[0] == r && pixel[1] == g && pixel[2] == b;
}
}  // namespace

// 640 × 480 gives 4 and 3 per axis; without stretch both take the smaller, 3. The picture is then
// 480 × 432, with bands of (640 - 480) / 2 = 80 and (480 - 432) / 2 = 24. 1000 × 300 gives 6 and
// 2, so the picture is 320 × 288 at (340, 6).
TEST(ScreenManager, LetterboxFitTable) {
    const LetterboxCase cases[] = {
        {640, 480, false, {3, 3}, {480, 432}, {80, 24}},
        {640, 480, true, {4, 3}, {640, 480}, {0, 0}},
        {160, 144, false, {1, 1}, {160, 144}, {0, 0}},
        // Both halvings round down to the same value.
        {161, 145, false, {1, 1}, {160, 144}, {0, 0}},
        {1000, 300, false, {2, 2}, {320, 288}, {340, 6}},
    };
    ScreenManager& screen = ScreenManager::GetInstance();
    for (const LetterboxCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.stretch ? " stretched" : ""));
        screen.Resize(c.width, c.height, c.stretch);
        EXPECT_EQ(screen.GetScale(), c.scale);
        EXPECT_EQ(screen.GetScaledSize(), c.scaled);
        EXPECT_EQ(screen.GetLetterboxOffset(), c.offset);
    }
    // Per axis, 640 / 160 = 4 and 480 / 144 taken whole is 3.
    screen.Resize(640, 480, false);
    // The per-axis factors before the aspect choice.
    EXPECT_EQ(screen.GetUnroundedScale(), (GenericPoint<float>{4, 3}));
}

TEST(ScreenManager, TooSmallWindowIsSetBackToTheLogicalSizeAndNothingElseChanges) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_SetWindowSize(screen.GetWindow(), 640, 480);
    screen.Resize(640, 480, false);
    // 150 is below the logical width of 160, so the window goes back to 160 × 144 and the fit
    // keeps the 640 × 480 values.
    screen.Resize(150, 300, false);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(screen.GetWindow(), &w, &h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 144);
    EXPECT_EQ(screen.GetScale(), (GenericPoint<float>{3, 3}));
    EXPECT_EQ(screen.GetScaledSize(), (GenericPoint<int>{480, 432}));
    EXPECT_EQ(screen.GetLetterboxOffset(), (GenericPoint<int>{80, 24}));
}

TEST(ScreenManager, StartsTheWindowAtTheLogicalSizeWithItsTarget) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    ASSERT_NE(screen.GetWindow(), nullptr);
    EXPECT_EQ(Game::Engine().GetWindow(), screen.GetWindow());
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(screen.GetWindow(), &w, &h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 144);
    EXPECT_EQ(screen.GetScaledSize(), (GenericPoint<int>{160, 144}));
    EXPECT_EQ(screen.GetLogicalSize(), (GenericPoint<int>{160, 144}));
    // The window is made resizable.
    EXPECT_TRUE(SDL_GetWindowFlags(screen.GetWindow()) & SDL_WINDOW_RESIZABLE);
    // The private X server's screen is far larger than the logical one.
    EXPECT_GE(screen.GetDisplaySize().x, 160);
    EXPECT_GE(screen.GetDisplaySize().y, 144);
    GLint maxTexture = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    // The same GL limit is reported for both axes.
    EXPECT_EQ(screen.GetMaxTextureSize(), (GenericPoint<int>{maxTexture, maxTexture}));

    ASSERT_TRUE(screen.DrawsThroughTarget());
    // The target must be a complete framebuffer whose depth attachment is the object named
    // targetDepth.
    ASSERT_NE(screen.targetFramebuffer, 0u);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    GLint depthType = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &depthType);
    EXPECT_EQ(static_cast<GLuint>(depthType), screen.targetDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Before any resize the target has the logical size.
    const tarn::Picture target = tarn::ReadScreenTarget();
    EXPECT_EQ(target.width, 160);
    EXPECT_EQ(target.height, 144);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("[Game::init] Screen is on!\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[Game::init] Starting openGL\r\n"), std::string::npos);
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
}

TEST(ScreenManager, ResizedWindowShowsThePictureScaledAndLetterboxed) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_SetWindowSize(screen.GetWindow(), 640, 480);
    screen.OnWindowResized();
    EXPECT_EQ(screen.GetScaledSize(), (GenericPoint<int>{480, 432}));
    // The target is drawn at window resolution from now on.
    const tarn::Picture empty = tarn::ReadScreenTarget();
    // The target has the scaled size, not 640 × 480, since the bands are not part of it.
    EXPECT_EQ(empty.width, 480);
    EXPECT_EQ(empty.height, 432);

    tarn::test::RunFrames(new DrawingState([] {
                              DrawSquareColor({0, 0, 160, 144}, 255, 255, 255, 255, false, 0);
                              DrawSquareColor({0, 0, 1, 1}, 255, 0, 0, 255, false, 0);
                              DrawSquareColor({159, 143, 1, 1}, 0, 0, 255, 255, false, 0);
                          }),
                          1);
    // At scale 3 with offset (80, 24), the picture covers x 80 to 559 and y 24 to 455. So x 79 and
    // 560, and y 23 and 456, fall in the bands.
    const tarn::Picture window = tarn::test::ReadWindow();
    ASSERT_EQ(window.width, 640);
    ASSERT_EQ(window.height, 480);
    // The clear colour (opaque black by default) around the picture.
    for (auto [x, y] : {std::pair{79, 200}, {560, 200}, {300, 23}, {300, 456}, {0, 0}, {639, 479}})
        EXPECT_TRUE(Same(window.At(x, y), 0, 0, 0)) << x << "," << y;
    // The picture, upright: logical (0, 0) is a 3 × 3 block at the top-left.
    for (auto [x, y] : {std::pair{80, 24}, {82, 26}})
        EXPECT_TRUE(Same(window.At(x, y), 255, 0, 0)) << x << "," << y;
    // (83, 24) and (80, 27) lie just past the red 3 × 3 block.
    for (auto [x, y] : {std::pair{83, 24}, {80, 27}, {300, 200}, {556, 452}})
        EXPECT_TRUE(Same(window.At(x, y), 255, 255, 255)) << x << "," << y;
    // Logical (159, 143) starts at 80 + 159 × 3 = 557 and 24 + 143 × 3 = 453.
    for (auto [x, y] : {std::pair{557, 453}, {559, 455}})
        EXPECT_TRUE(Same(window.At(x, y), 0, 0, 255)) << x << "," << y;
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("Resized screen to 640:480\r\n"), std::string::npos) << log;
}

namespace {
// A game that fills the whole window, whatever its shape.
class StretchBehavior : public DefaultBehavior {
public:
    // Refits with stretching on, using the window's new size.
    bool OnResize(int32_t width, int32_t height) override {
        ScreenManager::GetInstance().Resize(width, height, true);
        return true;
    }
};
}  // namespace

TEST(ScreenManager, StretchedPictureFillsTheWindow) {
    EngineHarness engine(kWindowOnly);
    StretchBehavior stretch;
    // The stretching behaviour is in place only for this resize; the harness's own is set back
    // before the frame runs.
    Game::SetBehavior(&stretch);
    ScreenManager& screen = ScreenManager::GetInstance();
    SDL_SetWindowSize(screen.GetWindow(), 640, 480);
    screen.OnWindowResized();
    Game::SetBehavior(&engine.behavior);
    EXPECT_EQ(screen.GetScale(), (GenericPoint<float>{4, 3}));
    EXPECT_EQ(screen.GetLetterboxOffset(), (GenericPoint<int>{0, 0}));

    tarn::test::RunFrames(new DrawingState([] {
                              DrawSquareColor({0, 0, 160, 144}, 255, 255, 255, 255, false, 0);
                              DrawSquareColor({0, 0, 1, 1}, 255, 0, 0, 255, false, 0);
                          }),
                          1);
    const tarn::Picture window = tarn::test::ReadWindow();
    // Logical (0, 0) covers 4 × 3 window pixels; no band anywhere.
    EXPECT_TRUE(Same(window.At(0, 0), 255, 0, 0));
    EXPECT_TRUE(Same(window.At(3, 2), 255, 0, 0));
    // x = 4 and y = 3 are the first pixels past that block.
    EXPECT_TRUE(Same(window.At(4, 0), 255, 255, 255));
    EXPECT_TRUE(Same(window.At(0, 3), 255, 255, 255));
    EXPECT_TRUE(Same(window.At(639, 479), 255, 255, 255));
}

TEST(ScreenManager, GLErrorNames) {
    // Each known code maps to its own name, and any other code gets the same placeholder.
    const std::pair<GLenum, const char*> names[] = {
        {GL_INVALID_ENUM, "GL_INVALID_ENUM"},
        {GL_INVALID_VALUE, "GL_INVALID_VALUE"},
        {GL_INVALID_OPERATION, "GL_INVALID_OPERATION"},
        {GL_STACK_OVERFLOW, "GL_STACK_OVERFLOW"},
        {GL_STACK_UNDERFLOW, "GL_STACK_UNDERFLOW"},
        {GL_OUT_OF_MEMORY, "GL_OUT_OF_MEMORY"},
        {GL_INVALID_FRAMEBUFFER_OPERATION, "GL_INVALID_FRAMEBUFFER_OPERATION"},
        {0x1234, "??????"},
    };
    for (const auto& [code, name] : names)
        EXPECT_STREQ(GLErrorName(code), name);
}

TEST(ScreenManager, CheckGLErrorsReportsWhatIsPendingAndClearsIt) {
    EngineHarness engine(kWindowOnly);
    // An unknown capability makes GL record GL_INVALID_ENUM.
    glEnable(0x7FFF);  // no such capability
    CheckGLErrors();
    // The first check logs and drains the error, so the second finds none and only one line is
    // logged.
    CheckGLErrors();
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    const size_t first = log.find("GL error: GL_INVALID_ENUM\r\n");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("GL error", first + 1), std::string::npos) << log;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(ScreenManager, CloseDestroysTheWindowOnce) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    // Closing the engine destroys the window and context and logs the termination.
    Game::Engine().Close();
    EXPECT_EQ(screen.GetWindow(), nullptr);
    EXPECT_EQ(screen.GetContext(), nullptr);
    screen.Close();  // the exit-time clean-up finds nothing left to do
    // Read straight from console.txt to check the order: "Closing screen" comes before the
    // termination line, which appears once.
    const std::string log = tarn::test::ReadText(GetBasePath("console.txt"));
    const size_t at = log.find("[Terminating window]...[Done]\r\n");
    ASSERT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find("[Terminating window]", at + 1), std::string::npos);
    EXPECT_LT(log.find("[Game::Close] Closing screen"), at);
}

TEST(ScreenManager, AContextThatCannotBeMadeCountsAsNoWindow) {
    // Video is started before the harness so the context attribute can be set ahead of window
    // creation.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    // No driver offers this version: the window opens, its context cannot.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 99);
    EngineHarness engine(kWindowOnly);
    // The engine counts as not started, and the window it did open is gone.
    EXPECT_FALSE(Game::Engine().IsStarted());
    EXPECT_EQ(ScreenManager::GetInstance().GetWindow(), nullptr);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_NE(log.find("[ScreenManager::StartScreen] No OpenGL context: "), std::string::npos) << log;
    EXPECT_NE(log.find("[Game::init] Failed creating screen\r\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Screen is on!"), std::string::npos);
}
