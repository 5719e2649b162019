// The draw batch: runs per texture in the order asked for, flushes before
// state changes and read-backs, leaves out what changes nothing, draws
// opaque runs without blending, and knows when the screen target stayed
// opaque.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/StartFlags.h"
#include "engine/image/Sprite.h"
#include "engine/image/TarnTexture.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Primitives.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/TargetTexture.h"
#include "tests/support/DrawingState.h"
#include "tests/support/EngineHarness.h"

using tarn::BatchRun;
using tarn::BatchVertex;
using tarn::DrawBatch;
using tarn::test::DrawIntoTarget;
using tarn::test::EngineHarness;

namespace {
// Start flags that bring up SDL and the screen for these tests.
constexpr uint32_t kBatchWindow = kStartSDL | kStartScreen;

// A w x h texture of one colour; alpha 0 in the right half when halfClear.
TarnTexture* BatchTexture(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int w = 4, int h = 4, bool halfClear = false) {
    // Four bytes per texel in RGBA order, row after row.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texel (x, y) starts at byte (y * w + x) * 4; with w = 4, texel (1, 2) starts at byte
            // 36.
            uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = r;
            p[1] = g;
            p[2] = b;
            // With w = 4, columns 2 and 3 get alpha 0.
            p[3] = halfClear && x >= w / 2 ? 0 : a;
        }
    return MakeTarnTexture(pixels.data(), w, h, kTextureNearest);
}

// The texture drawn whole at (x, y), size w x h, with vertex alpha a.
void DrawTextureAt(const TarnTexture* texture, float x, float y, float w, float h, float a = 1.0f) {
    tarn::Transform2D place;
    // PlaceQuad spans half the size on each side of the origin, so moving to the centre puts the
    // top-left corner at (x, y). For example, x = 16 and w = 16 give centre 24 and corners 16 to
    // 32.
    place.Translate(x + w / 2.0f, y + h / 2.0f);
    BatchVertex corners[4];
    tarn::PlaceQuad(place, w / 2.0f, h / 2.0f, {}, corners, {1.0f, 1.0f, 1.0f, a});
    // The texture's alpha data travels with the quad, so the batch can tell a clear or opaque
    // texture from a mixed one, as the later tests check.
    DrawBatch::Get().AddQuad(texture->textureId, &texture->alpha, corners);
}

// Holds the runs of every flush seen while a BatchRecording lives, appended in flush order.
std::vector<BatchRun> recordedRuns;
void RecordBatchRuns(const std::vector<BatchVertex>&, const std::vector<BatchRun>& runs) {
    recordedRuns.insert(recordedRuns.end(), runs.begin(), runs.end());
}

// Installs the recorder for its scope and removes it on destruction, so later tests do not write
// into recordedRuns.
struct BatchRecording {
    BatchRecording() {
        recordedRuns.clear();
        DrawBatch::Get().SetFlushObserver(RecordBatchRuns);
    }
    ~BatchRecording() { DrawBatch::Get().SetFlushObserver(nullptr); }
};
}  // namespace

// The quads go red, red, blue, red. The first two reds merge into one run of 8 vertices, then the
// blue and the last red each make a run of 4. The last red is not joined to the first run, because
// it must cover the blue.
TEST(DrawBatch, OneRunPerTextureChangeInTheOrderAsked) {
    EngineHarness engine(kBatchWindow);
    TarnTexture* red = BatchTexture(255, 0, 0, 255);
    TarnTexture* blue = BatchTexture(0, 0, 255, 255);
    size_t runs = 0;
    size_t vertices = 0;
    BatchRecording recording;
    const tarn::Picture picture = DrawIntoTarget([&] {
        // Binding the new target flushes a clearing draw, and those runs are dropped so only these
        // four quads count.
        recordedRuns.clear();  // the new target's clearing
        DrawTextureAt(red, 0, 0, 16, 16);
        DrawTextureAt(red, 16, 0, 16, 16);
        DrawTextureAt(blue, 8, 0, 16, 16);   // over both reds
        DrawTextureAt(red, 12, 0, 4, 4);     // over the blue again
        // These are read inside the lambda, before DrawIntoTarget flushes the batch.
        runs = DrawBatch::Get().PendingRuns();
        vertices = DrawBatch::Get().PendingVertices();
    });
    EXPECT_EQ(runs, 3u);
    EXPECT_EQ(vertices, 16u);
    ASSERT_EQ(recordedRuns.size(), 3u);
    EXPECT_EQ(recordedRuns[0].count, 8);
    EXPECT_EQ(recordedRuns[1].texture, blue->textureId);
    // Top-down picture: later draws cover earlier ones where they overlap.
    EXPECT_EQ(picture.At(4, 8)[0], 255);   // red only
    EXPECT_EQ(picture.At(20, 8)[2], 255);  // blue over red
    EXPECT_EQ(picture.At(13, 1)[0], 255);  // red over blue
    EXPECT_EQ(picture.At(28, 8)[0], 255);  // the second red, right of the blue
    ReleaseTarnTexture(red);
    ReleaseTarnTexture(blue);
}

// Each change below is made with a green quad pending and must draw it first, leaving nothing
// pending.
TEST(DrawBatch, StateChangesAndReadBacksDrawWhatIsPendingFirst) {
    EngineHarness engine(kBatchWindow);
    TarnTexture* green = BatchTexture(0, 255, 0, 255);
    DrawBatch& batch = DrawBatch::Get();
    TargetTexture target;
    target.Generate(32, 32);
    target.Bind();
    const auto pendingAfter = [&](auto change) {
        DrawTextureAt(green, 0, 0, 8, 8);
        EXPECT_GT(batch.PendingVertices(), 0u);
        change();
        return batch.PendingVertices();
    };
    EXPECT_EQ(pendingAfter([&] { batch.SetBlending(true); }), 0u);
    EXPECT_EQ(pendingAfter([&] { batch.SetView(32.0f, 32.0f, 32, 32); }), 0u);
    // Reading the framebuffer back draws the pending quad first, so the read sees green at (2, 2).
    const tarn::Picture read = [&] {
        DrawTextureAt(green, 0, 0, 8, 8);
        return tarn::ReadFramebuffer(target.GetFramebuffer(), 0, 0, 32, 32);
    }();
    EXPECT_EQ(batch.PendingVertices(), 0u);
    EXPECT_EQ(read.At(2, 2)[1], 255);
    target.UnBind();
    // A texture is drawn before it is deleted.
    DrawTextureAt(green, 0, 0, 8, 8);
    ReleaseTarnTexture(green);
    EXPECT_EQ(batch.PendingVertices(), 0u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(DrawBatch, LeavesOutWhatChangesNothingButNotWithBlendingOff) {
    EngineHarness engine(kBatchWindow);
    TarnTexture* clear = BatchTexture(255, 255, 255, 0);
    TarnTexture* white = BatchTexture(255, 255, 255, 255);
    DrawBatch& batch = DrawBatch::Get();
    struct Case {
        const char* what;
        const TarnTexture* texture;
        float x;
        float alpha;
        bool drawn;
    };
    // The target is 32 wide. A quad at x = 40 lies wholly outside and is dropped, while an 8-wide
    // quad at x = -8 ends exactly at 0 and is kept.
    const Case cases[] = {
        {"a clear texture", clear, 0.0f, 1.0f, false},
        {"a vertex alpha of 0", white, 0.0f, 0.0f, false},
        {"below zero alpha, clamped to 0", white, 0.0f, -1.0f, false},
        {"wholly right of the view", white, 40.0f, 1.0f, false},
        {"touching the view's edge", white, -8.0f, 1.0f, true},
        {"half transparent", white, 0.0f, 0.5f, true},
    };
    DrawIntoTarget([&] {
        for (const Case& c : cases) {
            // Flushing first leaves only this case's quad in the count.
            batch.Flush();
            DrawTextureAt(c.texture, c.x, 0.0f, 8.0f, 8.0f, c.alpha);
            EXPECT_EQ(batch.PendingVertices() != 0, c.drawn) << c.what;
        }
        // Without blending a clear quad writes its transparent texels.
        batch.SetBlending(false);
        // With blending off the quad overwrites the target, so even a clear texture is queued as 4
        // vertices.
        DrawTextureAt(clear, 0.0f, 0.0f, 8.0f, 8.0f);
        EXPECT_EQ(batch.PendingVertices(), 4u);
        batch.SetBlending(true);
    }, 32);
    ReleaseTarnTexture(clear);
    ReleaseTarnTexture(white);
}

// Runs 0 and 1 use the same texture yet are split, since vertex alpha 0.5 makes the second not
// opaque. The half-clear texture is not opaque either, while a solid square of alpha 255 is.
TEST(DrawBatch, OpaqueQuadsGoWithoutBlendingAndGiveTheSamePixels) {
    EngineHarness engine(kBatchWindow);
    TarnTexture* opaque = BatchTexture(200, 100, 50, 255);
    TarnTexture* holed = BatchTexture(200, 100, 50, 255, 4, 4, true);
    BatchRecording recording;
    const tarn::Picture picture = DrawIntoTarget([&] {
        recordedRuns.clear();  // the new target's clearing
        DrawTextureAt(opaque, 0, 0, 8, 8);
        DrawTextureAt(opaque, 8, 0, 8, 8, 0.5f);
        DrawTextureAt(holed, 16, 0, 8, 8);
        DrawSquareColor({24.0f, 0.0f, 8.0f, 8.0f}, 10, 20, 30, 255, false, 0.0f);
    }, 32);
    ASSERT_EQ(recordedRuns.size(), 4u);
    EXPECT_TRUE(recordedRuns[0].opaque);
    EXPECT_FALSE(recordedRuns[1].opaque);
    EXPECT_FALSE(recordedRuns[2].opaque);
    EXPECT_TRUE(recordedRuns[3].opaque);
    const uint8_t* drawn = picture.At(2, 2);
    EXPECT_EQ(drawn[0], 200);
    EXPECT_EQ(drawn[3], 255);
    // The hole of the half-clear texture leaves the target clear.
    EXPECT_EQ(picture.At(23, 2)[3], 0);
    // The holed texture spans x 16 to 24 and its clear half starts at 20, so x = 17 lies in its
    // coloured half.
    EXPECT_EQ(picture.At(17, 2)[0], 200);
    // The square spans x 24 to 32 and has blue 30.
    EXPECT_EQ(picture.At(26, 2)[2], 30);
    ReleaseTarnTexture(opaque);
    ReleaseTarnTexture(holed);
}

// ResetTargetAlpha sets whether the target's alpha starts as kept. A holed texture at full vertex
// alpha has only texels of alpha 0 or 255 and keeps it. A vertex alpha of 0.5, or a line of alpha
// 128, loses it.
TEST(DrawBatch, TheTargetStaysOpaqueOnlyUnderFullOrNoAlpha) {
    EngineHarness engine(kBatchWindow);
    TarnTexture* holed = BatchTexture(9, 9, 9, 255, 4, 4, true);
    DrawBatch& batch = DrawBatch::Get();
    struct Case {
        const char* what;
        float alpha;
        bool kept;
    };
    const Case cases[] = {{"texels of full or no alpha", 1.0f, true}, {"a faded sprite", 0.5f, false}};
    for (const Case& c : cases) {
        batch.ResetTargetAlpha(true);
        DrawTextureAt(holed, 0.0f, 0.0f, 8.0f, 8.0f, c.alpha);
        EXPECT_EQ(batch.TargetAlphaKept(), c.kept) << c.what;
        batch.Flush();
    }
    batch.ResetTargetAlpha(true);
    DrawLineColor({0.0f, 0.0f}, {10.0f, 10.0f}, 1, 2, 3, 128, 1.0f);
    EXPECT_FALSE(batch.TargetAlphaKept());
    // Starting from false, an opaque square does not set it back to true.
    batch.ResetTargetAlpha(false);
    DrawSquareColor({0.0f, 0.0f, 4.0f, 4.0f}, 1, 2, 3, 255, false, 0.0f);
    EXPECT_FALSE(batch.TargetAlphaKept());
    batch.Flush();
    ReleaseTarnTexture(holed);
}

// The calls compose as in GL, so the last one applies to the point first. Rotate turns (1, 0) to
// (0, 1), Translate gives (5, 8), and Scale gives (10, 24).
TEST(DrawBatch, TransformBuildsAsGlDoes) {
    tarn::Transform2D transform;
    transform.Scale(2.0f, 3.0f).Translate(5.0f, 7.0f).Rotate(90.0f);
    BatchVertex v;
    transform.Apply(1.0f, 0.0f, v);
    // Scaled, then moved, then turned a quarter: (1, 0) turns to (0, 1).
    EXPECT_NEAR(v.x, 10.0f, 1e-5f);
    EXPECT_NEAR(v.y, 24.0f, 1e-5f);
    tarn::Transform2D still;
    // A zero rotation must give exact values, since the checks below have no tolerance.
    still.Rotate(0.0f);
    still.Apply(3.0f, 4.0f, v);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
}
