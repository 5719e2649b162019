// The trigger block's handlers by event name, over the hero's test level:
// the robot the hero climbs into, the sweeping wall of lava, and "lua",
// which hands the events to the script.
#include <lua.hpp>

#include <algorithm>
#include <string>

#include "engine/camera/Camera.h"
#include "game/actors/heroes/HeroCamera.h"
#include "script/runtime/LuaCaller.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {
constexpr float kHandlerFloorY = 100.0f;

class Handler : public HeroTest {
protected:
    Handler() : Handler(kStartSDL | kStartScreen) {}
    explicit Handler(uint32_t services) : HeroTest(services) {
        GameWide().bossChecks = false;
        Block(-1000.0f, kHandlerFloorY, 8000.0f, 16.0f);
    }

    QuickTimeEventBlock* Trig(float x, float y, const std::string& name) {
        return Add(QuickTimeEventBlock(static_cast<int32_t>(x), static_cast<int32_t>(y), name));
    }
    // The robot parked on the floor, settled.
    QuickTimeEventBlock* ParkedRobot(float x) {
        QuickTimeEventBlock* block = Trig(x, kHandlerFloorY - 20.0f, "robot");
        Frames(40);
        return block;
    }
    // The hero held in the air where the test puts him.
    Player* Floating(float x, float y) {
        Hero(x - 2.0f, y);
        hero->SetGravity(0.0f);
        hero->box.x = x;
        hero->box.y = y;
        return hero;
    }
};
}  // namespace

TEST_F(Handler, TheRobotIsParkedOnTheGround) {
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    EXPECT_EQ(robot->box.w, 16.0f);
    EXPECT_EQ(robot->box.h, 16.0f);
    EXPECT_TRUE(robot->falls);
    EXPECT_EQ(robot->ExtraX, -8);
    EXPECT_EQ(robot->ExtraY, -15);
    EXPECT_EQ(robot->hasPerspective(), -999);
    EXPECT_NEAR(robot->box.y + robot->box.h, kHandlerFloorY, 0.2f);
    EXPECT_LE(robot->box.y + robot->box.h, kHandlerFloorY);
}

TEST_F(Handler, TheRobotTakesOnlyAHeroLandingOnItAfterHeLeft) {
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    const float top = robot->box.y;
    // Walking into it from the side.
    Floating(192.0f, top);
    Frames(2);
    EXPECT_EQ(robot->stateId, 0);
    // Rising over it without having left it first.
    hero->box = {204.0f, top - 14.0f, 8.0f, 16.0f};
    Frames(2);
    EXPECT_EQ(robot->stateId, 0);
    // Away for a frame, then onto it from above.
    hero->box.x = 300.0f;
    Frames(1);
    hero->box = {204.0f, top - 14.0f, 8.0f, 16.0f};
    Frames(1);
    EXPECT_GE(robot->stateId, 1);
    EXPECT_TRUE(hero->freezee);
}

TEST_F(Handler, ClimbingInMakesTheRobotWithTheHerosHealth) {
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    const GenericRect<float> at = robot->box;
    Floating(300.0f, at.y);
    Frames(1);
    hero->box = {204.0f, at.y - 14.0f, 8.0f, 16.0f};
    hero->health = 11;
    hero->SetGravity(3.0f);
    int stateSeen = 0;
    const int frames = FramesUntil(600, [&] {
        stateSeen = std::max(stateSeen, robot->stateId);
        return robot->IsDead();
    });
    ASSERT_GT(frames, 0) << "reached state " << stateSeen;
    auto* form = dynamic_cast<DogRobot*>(GetCurrentPlayer());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->health, 11);
    EXPECT_TRUE(hero->IsDead());
    EXPECT_TRUE(hero->hidden);
    // Made in the blocks' turn, the robot walks in within the same frame.
    EXPECT_NEAR(form->box.x, robot->box.x + 1.0f, 14.0f * kDt + 0.01f);
    EXPECT_NEAR(form->box.y, robot->box.y - 8.0f, 0.01f);
    EXPECT_EQ(herocamera::GetSpeed(), 0.0f);
    EXPECT_TRUE(form->intro);
}

TEST_F(Handler, WithoutRoomForTheRobotTheHeroClimbsBackOut) {
    Add(DogRobot(-500.0f, 0.0f));
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    Floating(300.0f, robot->box.y);
    Frames(1);
    hero->box = {204.0f, robot->box.y - 14.0f, 8.0f, 16.0f};
    hero->SetGravity(3.0f);
    ASSERT_GT(FramesUntil(600, [&] { return robot->stateId == 4; }), 0);
    ASSERT_GT(FramesUntil(100, [&] { return robot->stateId == 0; }), 0);
    EXPECT_FALSE(robot->IsDead());
    EXPECT_EQ(GetCurrentPlayer(), hero);
    EXPECT_FALSE(hero->hidden);
    EXPECT_FALSE(hero->freezee);
    EXPECT_EQ(robot->storeInt, 1);
}

TEST_F(Handler, ARobotLeftBehindWaitsTenUnits) {
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    robot->startDelay = 10.0f;
    const float top = robot->box.y;
    Floating(300.0f, top);
    // Coming and going onto it from above does nothing while it waits.
    for (int i = 0; i < 80; ++i) {
        hero->box = i % 2 == 0 ? GenericRect<float>{300.0f, top, 8.0f, 16.0f}
                               : GenericRect<float>{204.0f, top - 14.0f, 8.0f, 16.0f};
        Frames(1);
        ASSERT_EQ(robot->stateId, 0) << i;
    }
    Frames(20);
    hero->box = {300.0f, top, 8.0f, 16.0f};
    Frames(1);
    hero->box = {204.0f, top - 14.0f, 8.0f, 16.0f};
    Frames(1);
    EXPECT_GE(robot->stateId, 1);
}

TEST_F(Handler, TheLavaSweepsFromTheLeftAndBurnsEveryFrame) {
    TestMonster* stand = Enemy(2000.0f, kHandlerFloorY - 16.0f);
    GameWide().currentPlayer = stand;
    QuickTimeEventBlock* lava = Trig(2000.0f, kHandlerFloorY - 16.0f, "lava1");
    EXPECT_EQ(lava->box.w, 128.0f);
    EXPECT_TRUE(lava->canForceUpdate());
    EXPECT_TRUE(lava->canForceRender());
    Frames(1);
    EXPECT_EQ(lava->stateId, 1);
    EXPECT_NEAR(lava->box.x, 2000.0f - 376.0f + 6.0f * kDt, 0.001f);
    EXPECT_EQ(lava->box.y, kHandlerFloorY - 16.0f - 64.0f);
    EXPECT_EQ(lava->box.w, 256.0f);
    EXPECT_EQ(lava->box.h, 128.0f);
    EXPECT_EQ(lava->ExtraX, 256);
    EXPECT_TRUE(stand->hits.empty());
    // It moves right at 6 a unit; once it holds the stand-in it burns it
    // in every frame.
    const int reached = FramesUntil(400, [&] { return !stand->hits.empty(); });
    ASSERT_GT(reached, 0);
    Frames(10);
    EXPECT_EQ(stand->hits.size(), 11u);
    for (const int hit : stand->hits)
        EXPECT_EQ(hit, 129);
}

TEST_F(Handler, TheRobotAndTheLavaDrawWhereTheirOffsetSumsFall) {
    MountImages("kestrun", {{"kestrun_robot.png", Sheet(4, 2, 32, 32)}, {"lavawall.png", Sheet(8, 1, 16, 32)}});
    QuickTimeEventBlock* robot = ParkedRobot(200.0f);
    GameWide().currentPlayer = Enemy(2000.0f, kHandlerFloorY - 16.0f);
    QuickTimeEventBlock* lava = Trig(2000.0f, kHandlerFloorY - 16.0f, "lava1");
    Frames(1);
    ASSERT_EQ(lava->stateId, 1);
    Camera::GetInstance().rect = {195, 74, 160, 144};
    // On screen at (5.5, 10.5), drawn 8 left and 15 up: the whole sum is
    // cut to (-2, -4), so the 32 x 32 cell ends on (29, 27).
    robot->box.x = 200.5f;
    robot->box.y = 84.5f;
    // On screen at (-100.5, 8.5), its edge drawn 256 right: column 155.
    lava->box.x = 94.5f;
    lava->box.y = 82.5f;
    struct Case {
        QuickTimeEventBlock* block;
        int x, y;
        uint32_t color;
    };
    const Case cases[] = {
        {robot, 29, 27, FrameColor(0)}, {robot, 30, 27, kBackground}, {robot, 29, 28, kBackground},
        {lava, 155, 50, kMarker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        const tarn::Picture picture = DrawFrame([&] { c.block->Render(); });
        EXPECT_EQ(PixelAt(picture, c.x, c.y), c.color);
        // Left of the lava's edge, its fill.
        if (c.block == lava) {
            EXPECT_NE(PixelAt(picture, c.x - 1, c.y), c.color);
        }
    }
}

namespace {
class ScriptHandler : public Handler {
protected:
    ScriptHandler() : Handler(ScriptHarness::WriteMain("", kStartSDL | kStartScreen | kStartLua)) {
        // What the block hands to the script, as one text per call.
        Run("calls = {}\n"
            "function CallFromField(state, object, name, value, kind)\n"
            "  calls[#calls + 1] = name .. ':' .. value .. ':' .. kind\n"
            "end");
    }
    void Run(const std::string& code) {
        lua_State* L = SharedLuaState();
        ASSERT_NE(L, nullptr);
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
    }
    std::string Calls() {
        lua_State* L = SharedLuaState();
        luaL_dostring(L, "return table.concat(calls, ' ')");
        std::string text = lua_tostring(L, -1) ? lua_tostring(L, -1) : "";
        lua_settop(L, 0);
        Run("calls = {}");
        return text;
    }
};
}  // namespace

TEST_F(ScriptHandler, PlacingIsNotToldRegisteringIsAndSoIsEveryEvent) {
    QuickTimeEventBlock* block = Trig(500.0f, kHandlerFloorY - 16.0f, "lua");
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(block->canForceUpdate());
    EXPECT_TRUE(block->canForceRender());
    block->Register();
    EXPECT_EQ(Calls(), "call:1:0");
    block->showCb = true;
    block->Update(0.5f);
    EXPECT_EQ(Calls(), "call:0.5:2");
    EXPECT_FALSE(block->showCb);
    block->Render();
    EXPECT_EQ(Calls(), "call:0:3");
    block->NotifyDamage(nullptr, 7);
    EXPECT_EQ(Calls(), "call:7:5");
    block->NotifyCollision(hero);
    EXPECT_EQ(Calls(), "call:0:4");
    // With the hero on it, the touch comes before the frame's end.
    Hero(500.0f, kHandlerFloorY - 16.0f - 0.05f);
    Calls();
    block->Update(0.25f);
    EXPECT_EQ(Calls(), "call:0.25:1 call:0.25:2");
}

TEST_F(ScriptHandler, AScriptErrorIsLoggedAndPlayGoesOn) {
    QuickTimeEventBlock* block = Trig(500.0f, kHandlerFloorY - 16.0f, "lua");
    Run("function CallFromField() error('broken hook') end");
    LogCapture log;
    block->Update(0.1f);
    block->Register();
    EXPECT_EQ(CountOf(log.Take(), "Lua error:"), 2u);
    EXPECT_FALSE(block->IsDead());
}
