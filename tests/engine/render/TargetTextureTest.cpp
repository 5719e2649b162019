/*
 * Exercises TargetTexture, an offscreen surface made of a texture, a framebuffer and a depth
 * renderbuffer. Generate creates the objects without changing the bound framebuffer, and Bind
 * sends drawing into the target with a viewport of its size. UnBind returns to the framebuffer
 * bound before, or to the screen target when that was the window, and restores the screen's
 * viewport and projection. Render draws the texture onto the screen target at a position
 * multiplied by the scale. FreeTexture, a second Generate and the destructor delete the objects
 * and remove them from a held-pixel count shared by all targets.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderState.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/ScreenManager.h"
#include "engine/render/TargetTexture.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

using tarn::test::DrawingState;
using tarn::test::EngineHarness;

namespace {
using tarn::test::kWindowOnly;

// Compares an RGBA pixel byte by byte.
bool IsColor(const uint8_t* p, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return p[0] == r && p[1] == g && p[2] == b && p[3] == a;
}

GLint BoundFramebuffer() {
    // Starts at -1 so that a failed query never reads as the window's framebuffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Reads the target's own framebuffer over its whole size. Transparent here means every byte is
// zero, the alpha channel included.
bool AllTransparent(const TargetTexture& target) {
    const tarn::Picture picture =
        tarn::ReadFramebuffer(target.GetFramebuffer(), 0, 0, target.GetWidth(), target.GetHeight());
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        if (picture.pixels[i] != 0)
            return false;
    return true;
}
}  // namespace

TEST(TargetTexture, DefaultIsEmpty) {
    // Built without a harness: a default target holds no objects and draws at scale 1 on both
    // axes.
    const TargetTexture target;
    EXPECT_EQ(target.GetWidth(), 0);
    EXPECT_EQ(target.GetTexture(), 0u);
    EXPECT_EQ(target.GetFramebuffer(), 0u);
    EXPECT_EQ(target.GetDepthBuffer(), 0u);
    EXPECT_EQ(target.GetScale(), (GenericPoint<float>{1, 1}));
}

TEST(TargetTexture, FreshTargetIsTransparentAndCleanEmptiesIt) {
    EngineHarness engine(kWindowOnly);
    TargetTexture target;
    ASSERT_TRUE(target.Generate(40, 30));
    EXPECT_EQ(target.GetWidth(), 40);
    EXPECT_EQ(target.GetHeight(), 30);
    EXPECT_TRUE(AllTransparent(target));

    target.Bind();
    DrawSquareColor({0, 0, 40, 30}, 200, 100, 50, 255, false, 0);
    target.UnBind();
    EXPECT_FALSE(AllTransparent(target));
    target.Clean();
    EXPECT_TRUE(AllTransparent(target));
    // Clean must leave blending enabled, as checked after it runs.
    GLboolean blending = GL_FALSE;
    glGetBooleanv(GL_BLEND, &blending);
    EXPECT_TRUE(blending);
    const std::string log = tarn::test::CloseAndReadConsoleFile();
    EXPECT_EQ(log.find("GL error"), std::string::npos) << log;
}

TEST(TargetTexture, GenerateKeepsTheBindingAndASecondGenerateFreesTheFirstObjects) {
    EngineHarness engine(kWindowOnly);
    TargetTexture other;
    other.Generate(8, 8);
    // Binding the other target first shows that Generate leaves whatever framebuffer is bound in
    // place rather than resetting it to 0.
    glBindFramebuffer(GL_FRAMEBUFFER, other.GetFramebuffer());
    TargetTexture target;
    target.Generate(16, 16);
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(other.GetFramebuffer()));
    // Generate also leaves nothing remembered for UnBind to return to.
    EXPECT_EQ(GetRenderState().rememberedFramebuffer, 0);

    const GLuint texture = target.GetTexture();
    const GLuint framebuffer = target.GetFramebuffer();
    const GLuint depth = target.GetDepthBuffer();
    target.Generate(32, 32);
    // GL may hand out a freed name again, so an old handle counts as kept only if it is still
    // valid and differs from the new one.
    EXPECT_FALSE(glIsTexture(texture) && texture != target.GetTexture());
    EXPECT_FALSE(glIsFramebuffer(framebuffer) && framebuffer != target.GetFramebuffer());
    EXPECT_FALSE(glIsRenderbuffer(depth) && depth != target.GetDepthBuffer());
    EXPECT_TRUE(glIsTexture(target.GetTexture()));
    EXPECT_EQ(target.GetWidth(), 32);
    // The other target kept its objects.
    EXPECT_TRUE(glIsTexture(other.GetTexture()));
    EXPECT_TRUE(glIsFramebuffer(other.GetFramebuffer()));

    const GLuint freed = target.GetTexture();
    EXPECT_TRUE(target.FreeTexture());
    EXPECT_FALSE(glIsTexture(freed));
    EXPECT_EQ(target.GetTexture(), 0u);
    EXPECT_EQ(target.GetFramebuffer(), 0u);
    // A second free deletes nothing more: the other target is untouched.
    EXPECT_TRUE(target.FreeTexture());
    EXPECT_TRUE(glIsTexture(other.GetTexture()));
}

TEST(TargetTexture, DeletingATargetFreesItsObjectsWhileTheWindowIsOpen) {
    // Created before the harness, generated inside it and deleted after it is gone, so its
    // destructor runs when no context exists.
    auto late = std::make_unique<TargetTexture>();
    {
        EngineHarness engine(kWindowOnly);
        auto target = std::make_unique<TargetTexture>();
        target->Generate(8, 8);
        const GLuint texture = target->GetTexture();
        const GLuint framebuffer = target->GetFramebuffer();
        const GLuint depth = target->GetDepthBuffer();
        ASSERT_TRUE(glIsTexture(texture));
        // The destructor deletes all three objects while the context is still open.
        target.reset();
        EXPECT_FALSE(glIsTexture(texture));
        EXPECT_FALSE(glIsFramebuffer(framebuffer));
        EXPECT_FALSE(glIsRenderbuffer(depth));
        late->Generate(4, 4);
        EXPECT_TRUE(glIsTexture(late->GetTexture()));
    }
    // Deleted once the window and its context are gone: nothing to free.
    late.reset();
}

// What the targets' objects hold, each and all together: counted when made,
// forgotten when freed, generated again or deleted (with or without a
// context to free them in).
TEST(TargetTexture, TheHeldPixelsFollowEveryTargetsObjects) {
    // The count is static and shared by all targets, so each check compares against the starting
    // value.
    const int64_t before = TargetTexture::AllHeldPixels();
    auto late = std::make_unique<TargetTexture>();
    {
        EngineHarness engine(kWindowOnly);
        TargetTexture target;
        target.Generate(40, 30);
        // 40 × 30 = 1200 pixels.
        EXPECT_EQ(target.GetHeldPixels(), 1200);
        late->Generate(8, 4);
        // The 1200 plus 8 × 4 = 32 for late gives 1232.
        EXPECT_EQ(TargetTexture::AllHeldPixels(), before + 1232);
        target.Generate(10, 10);
        // Generating again replaces the 1200 with 10 × 10 = 100, so the total is 100 + 32 = 132.
        EXPECT_EQ(TargetTexture::AllHeldPixels(), before + 132);
        target.FreeTexture();
        target.FreeTexture();
        EXPECT_EQ(target.GetHeldPixels(), 0);
        // Freeing twice removes the 100 only once; only late's 32 remain.
        EXPECT_EQ(TargetTexture::AllHeldPixels(), before + 32);
        target.Generate(-5, 10);
        // A negative width adds nothing to the count.
        EXPECT_EQ(TargetTexture::AllHeldPixels(), before + 32);
        auto deleted = std::make_unique<TargetTexture>();
        deleted->Generate(2, 2);
        deleted.reset();
        // A 2 × 2 target deleted at once adds and then removes its 4 pixels.
        EXPECT_EQ(TargetTexture::AllHeldPixels(), before + 32);
    }
    late.reset();
    // late is deleted after the context is gone and still removes its 32.
    EXPECT_EQ(TargetTexture::AllHeldPixels(), before);
}

TEST(TargetTexture, UnBindRestoresThePreviousFramebufferAndTheScreensViewport) {
    EngineHarness engine(kWindowOnly);
    ScreenManager& screen = ScreenManager::GetInstance();
    screen.Resize(480, 432, false);  // scaled size 480 × 432
    TargetTexture outer;
    outer.Generate(8, 8);
    TargetTexture target;
    target.Generate(20, 10);

    // An outer target is bound with an odd viewport, so what UnBind restores can be told apart
    // from defaults.
    glBindFramebuffer(GL_FRAMEBUFFER, outer.GetFramebuffer());
    glViewport(1, 2, 3, 4);
    target.Bind();
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(target.GetFramebuffer()));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Bind sets the viewport to the target's 20 × 10.
    EXPECT_EQ(viewport[2], 20);
    EXPECT_EQ(viewport[3], 10);
    target.UnBind();
    // UnBind goes back to the framebuffer bound before Bind and clears the remembered one.
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(outer.GetFramebuffer()));
    EXPECT_EQ(GetRenderState().rememberedFramebuffer, 0);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The viewport is not the 1, 2, 3, 4 set before Bind but the screen's scaled 480 × 432,
    // starting at the origin.
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 480);
    EXPECT_EQ(viewport[3], 432);
    // The logical projection: x 0..160 and y 0..144 (downward) onto -1..1.
    GLfloat projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // In the column-major orthographic matrix, element 0 is 2 / 160 for x and element 5 is -2 /
    // 144, so y grows downward. Elements 12 and 13 put the logical origin at the top-left corner,
    // (-1, 1).
    EXPECT_FLOAT_EQ(projection[0], 2.0f / 160.0f);
    EXPECT_FLOAT_EQ(projection[5], -2.0f / 144.0f);
    EXPECT_FLOAT_EQ(projection[12], -1.0f);
    EXPECT_FLOAT_EQ(projection[13], 1.0f);

    // Bound from the window: back to the screen target, not the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.Bind();
    target.UnBind();
    // When the window was bound before Bind, UnBind goes to the screen's target framebuffer
    // instead.
    EXPECT_EQ(BoundFramebuffer(), static_cast<GLint>(screen.targetFramebuffer));
}

TEST(TargetTexture, RendersUprightAtItsScaledPosition) {
    EngineHarness engine(kWindowOnly);
    TargetTexture target;
    target.Generate(16, 8);
    target.Bind();
    // A blue fill with a 2 × 2 red corner at the top-left, so a flipped copy would show red at the
    // bottom instead.
    DrawSquareColor({0, 0, 16, 8}, 0, 0, 255, 255, false, 0);
    DrawSquareColor({0, 0, 2, 2}, 255, 0, 0, 255, false, 0);
    target.UnBind();

    GLboolean texturing = GL_TRUE;
    // Drawn inside one frame of the game loop. The scale is set back to 1 before the frame ends,
    // and the texturing state is sampled after both Render calls.
    tarn::test::RunFrames(new DrawingState([&] {
                              target.Render({10, 20});
                              target.SetScale({2, 2});
                              target.Render({30, 40});
                              target.SetScale({1, 1});
                              glGetBooleanv(GL_TEXTURE_2D, &texturing);
                          }),
                          1);
    // Render leaves GL_TEXTURE_2D switched off.
    EXPECT_FALSE(texturing);
    const tarn::Picture screen = tarn::ReadScreenTarget();
    // At scale 1: red top-left corner at (10, 20), blue to (25, 27).
    EXPECT_TRUE(IsColor(screen.At(10, 20), 255, 0, 0, 255));
    EXPECT_TRUE(IsColor(screen.At(11, 21), 255, 0, 0, 255));
    EXPECT_TRUE(IsColor(screen.At(12, 20), 0, 0, 255, 255));
    EXPECT_TRUE(IsColor(screen.At(25, 27), 0, 0, 255, 255));
    EXPECT_FALSE(IsColor(screen.At(10, 28), 0, 0, 255, 255));
    EXPECT_FALSE(IsColor(screen.At(26, 20), 0, 0, 255, 255));
    // At scale 2 the position is scaled too: (60, 80) to (91, 95).
    EXPECT_TRUE(IsColor(screen.At(60, 80), 255, 0, 0, 255));
    EXPECT_TRUE(IsColor(screen.At(63, 83), 255, 0, 0, 255));
    EXPECT_TRUE(IsColor(screen.At(64, 80), 0, 0, 255, 255));
    EXPECT_TRUE(IsColor(screen.At(91, 95), 0, 0, 255, 255));
    EXPECT_FALSE(IsColor(screen.At(92, 95), 0, 0, 255, 255));
    EXPECT_FALSE(IsColor(screen.At(59, 80), 0, 0, 255, 255));
}
