/*
 * Checks the singleton camera by feeding it target boxes and reading back three things: its float
 * view, its integer camera rectangle, and the render and update zones around the view. All tests
 * share the one instance, so FreshCamera resets following, limits, offset and speed, then calls
 * Initiate. The cases cover centring and clamping to limits, smoothed stepping, zone margins,
 * resizing, the follow offset, the choice among object, point and rectangle targets, and a
 * followed object outliving game states.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/core/Game.h"
#include "tests/support/EngineHarness.h"

namespace {
constexpr float kTolerance = 1e-4f;

// The camera as a level starts it; each test also runs in a process of its
// own, this keeps them apart when run together.
Camera& FreshCamera(GenericRect<float> view = {0, 0, 160, 144}) {
    // Initiate runs last, after the follow state is cleared. With margins 0 and 0 the zones match
    // the view size.
    Camera& camera = Camera::GetInstance();
    camera.FollowNothing(false);
    camera.limitsLocked = false;
    camera.followOffset = {0, 0};
    camera.speed = 12.0f;
    camera.Initiate(0, 0, view);
    return camera;
}
}  // namespace

// rect.w of 0 shows that no Initiate has run yet.
TEST(Camera, StartsAtRest) {
    const Camera& camera = Camera::GetInstance();
    EXPECT_EQ(camera.speed, 12.0f);
    EXPECT_FALSE(camera.smoothing);
    EXPECT_FALSE(camera.limitsLocked);
    EXPECT_EQ(camera.rect.w, 0);
    EXPECT_EQ(camera.GetFollowObject(), nullptr);
}

TEST(Camera, CentresOnTheTargetAndClampsToTheLimits) {
    struct Case {
        bool locked;
        GenericRect<float> limits;  // min x, min y, max x, max y
        float x;
        float y;
    };
    // The box {100,50,16,32} has its centre at (108,66); less half of the 160x144 view this gives
    // (28,-6). Locked limits clamp each axis: a minimum y of 0 lifts -6 to 0, and a maximum x of
    // 10 lowers 28 to 10.
    const Case cases[] = {
        {false, {}, 28, -6},
        {true, {0, 0, 1000, 1000}, 28, 0},
        {true, {0, 0, 10, 1000}, 10, 0},
        // A minimum above its maximum gives way to the maximum.
        {true, {50, 0, 20, 1000}, 20, 0},
        {true, {0, 40, 1000, 30}, 28, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.limits.x << "," << c.limits.y << "," << c.limits.w << "," << c.limits.h);
        Camera& camera = FreshCamera();
        camera.limitsLocked = c.locked;
        camera.minX = c.limits.x;
        camera.minY = c.limits.y;
        camera.maxX = c.limits.w;
        camera.maxY = c.limits.h;
        camera.UpdateByPos({100, 50, 16, 32}, 0.1f);
        EXPECT_FLOAT_EQ(camera.view.x, c.x);
        EXPECT_FLOAT_EQ(camera.view.y, c.y);
        // The integer rectangle is the float view truncated.
        EXPECT_EQ(camera.rect.x, static_cast<int>(c.x));
        EXPECT_EQ(camera.rect.y, static_cast<int>(c.y));
        EXPECT_EQ(camera.rect.w, 160);
        EXPECT_EQ(camera.rect.h, 144);
    }
}

TEST(Camera, SmoothingStepsTowardTheTargetThenSnaps) {
    Camera& camera = FreshCamera();
    camera.smoothing = true;
    // The target's centre lies 100 pixels right of the view's centre.
    const GenericRect<float> target{179.5f, 71.5f, 1, 1};
    // At speed 12 and a step of 0.1, each update moves the view 1.2 pixels, so 83 steps cover 99.6
    // of the 100.
    for (int i = 1; i <= 83; ++i) {
        camera.UpdateByPos(target, 0.1f);
        ASSERT_NEAR(camera.view.x, 1.2f * static_cast<float>(i), 1e-3f) << i;
        ASSERT_NEAR(camera.view.y, 0.0f, kTolerance);
    }
    // 0.4 pixels left, less than a step: onto the exact centre.
    camera.UpdateByPos(target, 0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, 180.0f - 80.0f);
    EXPECT_FLOAT_EQ(camera.view.y, 72.0f - 72.0f);
}

TEST(Camera, ZonesReachHalfAMarginBeforeTheView) {
    Camera& camera = FreshCamera();
    // With margins 32 and 64, the render zone starts 16 before the view and is 64 larger. The
    // update zone starts 32 before it and is 128 larger.
    camera.Initiate(32, 64, {0, 0, 160, 144});
    EXPECT_EQ(camera.renderZone.x, 0);
    EXPECT_EQ(camera.renderZone.y, 0);
    EXPECT_EQ(camera.renderZone.w, 224);
    EXPECT_EQ(camera.renderZone.h, 208);
    EXPECT_EQ(camera.updateZone.w, 288);
    EXPECT_EQ(camera.updateZone.h, 272);
    camera.UpdateByPos({100, 50, 16, 32}, 0.1f);
    EXPECT_EQ(camera.renderZone.x, 28 - 16);
    EXPECT_EQ(camera.renderZone.y, -6 - 16);
    EXPECT_EQ(camera.updateZone.x, 28 - 32);
    EXPECT_EQ(camera.updateZone.y, -6 - 32);
    EXPECT_EQ(camera.renderZone.w, 224);
}

TEST(Camera, ResizeWidensTheUpdateZoneByTheRenderMarginEachTime) {
    Camera& camera = FreshCamera();
    camera.Initiate(8, 20, {10.7f, 20.2f, 160, 144});
    camera.followOffset = {5, 5};
    // The new size truncates to 200x100 and the render zone becomes the view plus 16. The update
    // zone was 200x184 from Initiate's margins, and Resize adds 16 to that rather than rebuilding
    // it, so a second call gives 232.
    camera.Resize({200.9f, 100.5f});
    EXPECT_EQ(camera.view.w, 200.0f);
    EXPECT_EQ(camera.view.h, 100.0f);
    EXPECT_EQ(camera.renderZone.w, 216);
    EXPECT_EQ(camera.renderZone.h, 116);
    EXPECT_EQ(camera.updateZone.w, 200 + 16);
    EXPECT_EQ(camera.updateZone.h, 184 + 16);
    // Without the follow offset.
    EXPECT_EQ(camera.rect.x, 10);
    EXPECT_EQ(camera.rect.y, 20);
    EXPECT_EQ(camera.rect.w, 200);
    EXPECT_EQ(camera.rect.h, 100);
    camera.Resize({200.9f, 100.5f});
    EXPECT_EQ(camera.renderZone.w, 216);
    EXPECT_EQ(camera.updateZone.w, 200 + 32);
}

TEST(Camera, FollowOffsetMovesOnlyTheCameraRectangle) {
    Camera& camera = FreshCamera();
    camera.followOffset = {7, -3};
    camera.UpdateByPos({100, 50, 16, 32}, 0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, 28.0f);
    // The offset (7,-3) shifts only rect, to 28+7=35 and -6-3=-9. The view and the render zone
    // stay at 28.
    EXPECT_EQ(camera.rect.x, 35);
    EXPECT_EQ(camera.rect.y, -9);
    EXPECT_EQ(camera.renderZone.x, 28);
    // The offset is reset by hand because the singleton outlives this test.
    camera.followOffset = {0, 0};
}

TEST(Camera, CentreOfTheCameraRectangle) {
    Camera& camera = Camera::GetInstance();
    camera.rect = GenericRect<int>(10, 20, 160, 144);
    // The centre is x + w/2 and y + h/2: 10+80=90 and 20+72=92.
    EXPECT_EQ(GetCameraCenter(), (GenericPoint<int>{90, 92}));
    camera.rect = GenericRect<int>(-11, -1, 3, 3);
    // Truncated toward zero: -9.5 gives -9, 0.5 gives 0.
    EXPECT_EQ(GetCameraCenter(), (GenericPoint<int>{-9, 0}));
}

TEST(Camera, UpdateFollowsObjectThenPointThenRectangle) {
    Camera& camera = FreshCamera();
    GenericRect<float> object{100, 50, 16, 32};
    GenericPoint<float> point{300, 300};
    GenericRect<float> area{-100, -100, 20, 20};

    // The rectangle's centre -90, less half the view width 80, puts the view at x = -170.
    camera.FollowRect(&area, false);
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, -90.0f - 80.0f);
    EXPECT_EQ(camera.GetFollowRect(), &area);

    // Choosing a new target clears the previous kind. The point is centred as a 1-pixel box:
    // 300+0.5-80.
    camera.FollowPoint(&point, false);
    EXPECT_EQ(camera.GetFollowRect(), nullptr);
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, 300.5f - 80.0f);
    EXPECT_FLOAT_EQ(camera.view.y, 300.5f - 72.0f);

    // The second argument turns smoothing on. It is switched off again so that one update centres
    // fully.
    camera.FollowObject(&object, true);
    EXPECT_EQ(camera.GetFollowPoint(), nullptr);
    EXPECT_TRUE(camera.smoothing);
    camera.smoothing = false;
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, 28.0f);
    // The box is read anew each time.
    object.x = 110;
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, 38.0f);

    // Nothing followed: the view stays, the zones follow it, the camera
    // rectangle is left alone.
    camera.FollowNothing(true);
    // Margins 10 and 10 put both zones 5 before the view at 50, while rect is not moved to follow
    // the view.
    camera.Initiate(10, 10, {0, 0, 160, 144});
    camera.view.x = 50;
    camera.Update(0.1f);
    EXPECT_EQ(camera.renderZone.x, 45);
    EXPECT_EQ(camera.updateZone.x, 45);
    EXPECT_EQ(camera.rect.x, 0);
}

TEST(Camera, InitiateDropsOnlyTheFollowedObject) {
    Camera& camera = FreshCamera();
    GenericRect<float> object{100, 50, 16, 32};
    GenericRect<float> area{0, 0, 4, 4};
    camera.FollowObject(&object, false);
    // Initiate clears an object target but keeps a rectangle target, here the camera's own
    // followRectangle.
    camera.Initiate(0, 0, {0, 0, 160, 144});
    EXPECT_EQ(camera.GetFollowObject(), nullptr);
    camera.FollowRect(&camera.followRectangle, false);
    camera.followRectangle = area;
    camera.Initiate(0, 0, {0, 0, 160, 144});
    EXPECT_EQ(camera.GetFollowRect(), &camera.followRectangle);
    // A reference: later changes of the rectangle move the target.
    camera.followRectangle.x = 200;
    camera.Update(0.1f);
    // The centre 202 is 200 plus half of the width 4.
    EXPECT_FLOAT_EQ(camera.view.x, 202.0f - 80.0f);
}

TEST(Camera, FollowedObjectOutlivesStatesUntilItsBoxIsForgotten) {
    // A harness with no start flags; Begin makes the pushed state current.
    tarn::test::EngineHarness engine(0);
    Game& game = Game::Engine();
    tarn::test::RecordingState* level = engine.Make("level");
    game.PushState(level);
    game.Begin();
    ASSERT_EQ(Game::GetCurrentState(), level);

    Camera& camera = FreshCamera();
    GenericRect<float> box{100, 50, 16, 32};
    GenericRect<float> other{0, 0, 16, 32};
    camera.FollowObject(&box, false);
    // States going, the one on top when it was chosen too, leave it followed.
    game.Close();
    EXPECT_EQ(camera.GetFollowObject(), &box);
    // Another box's end leaves it too; its own drops it, the view staying.
    camera.ForgetObject(&other);
    EXPECT_EQ(camera.GetFollowObject(), &box);
    // The view is taken while the box is still followed, so the later move of the box can be shown
    // to change nothing.
    camera.Update(0.1f);
    const float x = camera.view.x;
    camera.ForgetObject(&box);
    EXPECT_EQ(camera.GetFollowObject(), nullptr);
    box.x = 500;
    camera.Update(0.1f);
    EXPECT_FLOAT_EQ(camera.view.x, x);
}
