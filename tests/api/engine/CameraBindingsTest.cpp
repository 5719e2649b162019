// g_camera: what scripts set, read back after the camera's own steps.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/ScreenManager.h"
#include "objects/binding/GameObjectTables.h"
#include "tests/api/engine/PoolState.h"
#include "tests/objects/PoolRunState.h"
#include "tests/objects/ProbeObject.h"

using namespace tarn::test;

namespace {

// The camera singleton that the bindings act on.
Camera& View() {
    return Camera::GetInstance();
}

// The centre of the view after the next camera step.
GenericPoint<float> CentreAfterStep() {
    // One camera step with a time of 1; the centre is the corner plus half the size.
    View().Update(1.0f);
    return {View().view.x + View().view.w / 2.0f, View().view.y + View().view.h / 2.0f};
}

}  // namespace

TEST(CameraBindings, InitiateSizesAndOffsets) {
    ScriptHarness lua("", kStartScreen);
    // The speed before any set is 12.
    EXPECT_EQ(lua.Number("g_camera.GetSpeed()"), 12.0);
    lua.Run("g_camera.SetSpeed(3.5); g_camera.SetSmooth(true); g_camera.SetOffsetFollow({x = 9, y = 9})");
    // Initiate sets the position to 0,0 and the box to the scaled screen size. It keeps the speed
    // and smoothing set just before it.
    lua.Run("g_camera.Initiate()");
    const GenericPoint<int> screen = ScreenManager::GetInstance().GetScaledSize();
    EXPECT_EQ(lua.Text("g_camera.GetPosition().x .. ',' .. g_camera.GetPosition().y"), "0,0");
    EXPECT_EQ(lua.Text("(function(b) return b.x .. ',' .. b.y .. ',' .. b.w .. ',' .. b.h end)(g_camera.GetBox())"),
              "0,0," + std::to_string(screen.x) + "," + std::to_string(screen.y));
    // The render and update zones are 64 larger than the screen.
    EXPECT_EQ(View().renderZone.w, screen.x + 64);
    EXPECT_EQ(View().updateZone.h, screen.y + 64);
    EXPECT_EQ(lua.Number("g_camera.GetSpeed()"), 3.5);
    EXPECT_TRUE(View().smoothing);
    lua.Run("g_camera.SetSmooth(false)");
    EXPECT_FALSE(View().smoothing);

    lua.Run("g_camera.SetOffsetFollow({x = 2.7, y = -1.5})");
    // Offsets are cut toward zero: 2.7 gives 2 and -1.5 gives -1.
    EXPECT_EQ(View().followOffset.x, 2);
    EXPECT_EQ(View().followOffset.y, -1);
    lua.Run("g_camera.Resize({x = 320.9, y = 288.2})");
    // Sizes are cut the same way: 320.9 gives 320 and 288.2 gives 288.
    EXPECT_EQ(lua.Text("g_camera.GetBox().w .. ',' .. g_camera.GetBox().h"), "320,288");
}

TEST(CameraBindings, FollowsTheRectangleByReferenceWithinTheLockedBox) {
    ScriptHarness lua("", kStartScreen);
    lua.Run("g_camera.Initiate(); g_camera.Resize({x = 40, y = 20}); g_camera.SetSmooth(true)");
    lua.Run("g_camera.SetFollowRect(10, 20, 30, 40); g_camera.SetFollowOnRect(false)");
    // Following a rectangle with false turns off the smoothing set on the line before.
    EXPECT_FALSE(View().smoothing);
    GenericPoint<float> centre = CentreAfterStep();
    // The rectangle 10,20,30,40 has centre 10+15 = 25 and 20+20 = 40; in the 40 by 20 view, that
    // puts view.x at 5.
    EXPECT_FLOAT_EQ(centre.x, 25.0f);
    EXPECT_FLOAT_EQ(centre.y, 40.0f);
    // The rectangle is followed by reference: moving it moves the target.
    lua.Run("g_camera.SetFollowRectPos(100, 20)");
    centre = CentreAfterStep();
    // Moved to 100,20, the centre becomes 115, so view.x is 115 - 20 = 95.
    EXPECT_FLOAT_EQ(centre.x, 115.0f);
    EXPECT_FLOAT_EQ(centre.y, 40.0f);

    {
        LogCapture log;
        lua.Run("g_camera.UpdateByPos(0, 0, 50, 10)");
        // UpdateByPos writes "Locked" to the log.
        EXPECT_NE(log.Take().find("Locked\n"), std::string::npos);
    }
    // Only the limits are set; the next step clamps.
    EXPECT_FLOAT_EQ(View().view.x, 95.0f);
    CentreAfterStep();
    // The limits 0,0 to 50,10 clamp view.x from 95 to 50 and view.y from 30 to 10.
    EXPECT_FLOAT_EQ(View().view.x, 50.0f);
    EXPECT_FLOAT_EQ(View().view.y, 10.0f);
    EXPECT_EQ(lua.Text("g_camera.GetPosition().x .. ',' .. g_camera.GetPosition().y"), "50,10");
    // Min above max: max is applied last.
    lua.Run("g_camera.UpdateByPos(80, 0, 60, 50)");
    CentreAfterStep();
    // With a minimum x of 80 and a maximum of 60, 95 passes the minimum and is then cut to 60.
    EXPECT_FLOAT_EQ(View().view.x, 60.0f);
    lua.Run("g_camera.UnlockLimits()");
    CentreAfterStep();
    // Without limits, the view returns to the rectangle's 95.
    EXPECT_FLOAT_EQ(View().view.x, 95.0f);

    lua.Run("g_camera.SetNoFollow()");
    EXPECT_EQ(View().GetFollowRect(), nullptr);
    lua.Run("g_camera.SetFollowRectPos(500, 500)");
    CentreAfterStep();
    // After SetNoFollow, moving the rectangle leaves view.x at 95.
    EXPECT_FLOAT_EQ(View().view.x, 95.0f);
}

TEST(CameraBindings, FollowsAnObjectUntilToldOtherwise) {
    ScriptHarness lua("", kStartScreen);
    auto* state = new PoolRunState();
    // A pool with room for two probes.
    state->poolManager.AddPool<Probe>(2);
    Enter(lua, state);
    Probe prototype(200, 100);
    // The box 200,100,10,10 has centre 205,105.
    prototype.box = {200, 100, 10, 10};
    GameObject* probe = state->poolManager.Create<Probe>(prototype);
    PushGameObject(lua.L(), probe, "GameObject");
    lua_setfield(lua.L(), LUA_GLOBALSINDEX, "probe");

    lua.Run("g_camera.Initiate(); g_camera.Resize({x = 40, y = 20})");
    lua.Run("g_camera.SetFollowRect(0, 0, 2, 2); g_camera.SetFollowOnRect(true)");
    // Nothing to follow: both targets go, the smoothing stays.
    lua.Run("g_camera.SetFollowOnObject(nil, false)");
    EXPECT_EQ(View().GetFollowRect(), nullptr);
    EXPECT_EQ(View().GetFollowObject(), nullptr);
    EXPECT_TRUE(View().smoothing);

    lua.Run("g_camera.SetFollowOnObject(probe, false)");
    // The camera keeps the object's box address, so moving the box moves the view: x 300 gives
    // centre 305.
    EXPECT_EQ(View().GetFollowObject(), &probe->box);
    EXPECT_FALSE(View().smoothing);
    GenericPoint<float> centre = CentreAfterStep();
    EXPECT_FLOAT_EQ(centre.x, 205.0f);
    EXPECT_FLOAT_EQ(centre.y, 105.0f);
    probe->box.x = 300;
    centre = CentreAfterStep();
    EXPECT_FLOAT_EQ(centre.x, 305.0f);

    // The rectangle replaces the object; no follow keeps the view still.
    lua.Run("g_camera.SetFollowOnRect(false)");
    EXPECT_EQ(View().GetFollowObject(), nullptr);
    centre = CentreAfterStep();
    // Following the rectangle 0,0,2,2 again puts the centre at 1. After SetNoFollow the centre
    // stays at 1.
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
    lua.Run("g_camera.SetFollowOnObject(probe, false); g_camera.SetNoFollow()");
    EXPECT_EQ(View().GetFollowObject(), nullptr);
    centre = CentreAfterStep();
    EXPECT_FLOAT_EQ(centre.x, 1.0f);
}

TEST(CameraBindings, SizesAndPlacesFromScriptsStayWithinTheIntRange) {
    ScriptHarness lua("", kStartScreen);
    lua.Run("g_camera.Initiate()");
    // Sizes beyond the range, infinite or no number: held at the range's
    // ends (no number counts as 0), however often the size is set.
    lua.Run("for i = 1, 3 do g_camera.Resize({x = 1/0, y = -2^53}) end");
    EXPECT_EQ(View().rect.w, INT_MAX);
    EXPECT_EQ(View().rect.h, -INT_MAX);
    EXPECT_EQ(View().renderZone.w, INT_MAX);
    // NaN counts as 0 and 2^31 is held at INT_MAX.
    lua.Run("g_camera.Resize({x = 0/0, y = 2^31})");
    EXPECT_EQ(View().rect.w, 0);
    EXPECT_EQ(View().rect.h, INT_MAX);
    // A followed rectangle far away, with an offset at the range's end.
    lua.Run("g_camera.SetOffsetFollow({x = 2^40, y = -2^40}); g_camera.Resize({x = 160, y = 144})");
    // The offset of ±2^40 and the rectangle at 2^60 and -1/0 go past the int range.
    lua.Run("g_camera.UnlockLimits(); g_camera.SetFollowRect(2^60, -1/0, 5, 5); g_camera.SetFollowOnRect(false)");
    Camera::GetInstance().Update(0.1f);
    // After a 0.1 step, the view's corner is held at INT_MAX and -INT_MAX.
    EXPECT_EQ(View().rect.x, INT_MAX);
    EXPECT_EQ(View().rect.y, -INT_MAX);
    // The position the script reads stays positive, not wrapped.
    EXPECT_EQ(lua.Text("tostring(g_camera.GetPosition().x > 0)"), "true");
}
