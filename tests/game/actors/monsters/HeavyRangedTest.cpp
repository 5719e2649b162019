// The big shooter: hits outside a combo only make it flinch, its bursts of
// three stars, its combo offer, and its death, which opens the wall and
// tells the level script.
#include <gtest/gtest.h>
#include <lua.hpp>

#include <string>

#include "tests/game/actors/monsters/RobotFixture.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

class HeavyRangedTest : public RobotTest {
protected:
    // The robot level is built from a main script written by the harness, with SDL, the screen and
    // Lua started.
    HeavyRangedTest() : RobotTest(ScriptHarness::WriteMain("", kStartSDL | kStartScreen | kStartLua)) {}
    // Combo state, combo target and wall trigger are game-wide, so they are reset for the tests
    // that follow.
    ~HeavyRangedTest() override {
        GameWide().comboState = 0;
        GameWide().comboStatus.target = nullptr;
        GameWide().wallTrigger.clear();
    }
    void Run(const std::string& code) {
        lua_State* L = SharedLuaState();
        ASSERT_NE(L, nullptr);
        // If the chunk fails, the failure message shows the error string left on top of the Lua
        // stack.
        ASSERT_EQ(luaL_dostring(L, code.c_str()), 0) << lua_tostring(L, -1);
    }
    double Number(const char* global) {
        lua_State* L = SharedLuaState();
        lua_getglobal(L, global);
        // A global that is missing or not a number reads as -1. The pop keeps the stack balanced.
        const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1.0;
        lua_pop(L, 1);
        return value;
    }
};

}  // namespace

// Outside a combo, every hit leaves health at 5 and makes it flinch and lose canCombo. In combo 3,
// a hit of 2 takes health from 5 to 3 without a flinch, while the dash blow does neither.
TEST_F(HeavyRangedTest, OnlyComboHitsTakeItsHealth) {
    HeavyRanged* robot = Placed<HeavyRanged>(100.0f);
    EXPECT_EQ(robot->health, 5);
    EXPECT_EQ(robot->box.w, 32.0f);
    EXPECT_EQ(robot->box.h, 22.0f);
    EXPECT_EQ(robot->deadMobRow, Monster::kHeavyRow);
    EXPECT_TRUE(robot->chanceDirOnAttack);
    struct Case {
        const char* what;
        int32_t combo;
        int32_t amount;
        int32_t health;
        bool flinches;
    } cases[] = {
        {"a sword hit", 0, 1, 5, true},
        {"a strong hit", 0, 4, 5, true},
        {"the dash blow", 0, Monster::kDashBlow, 5, true},
        {"a combo hit", 3, 2, 3, false},
        {"the dash blow in a combo", 3, Monster::kDashBlow, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case resets health, state and canCombo, because the previous case's flinch changed
        // them.
        robot->health = 5;
        robot->todo = HeavyRanged::kStand;
        robot->canCombo = true;
        GameWide().comboState = c.combo;
        robot->NotifyDamage(stand, c.amount);
        EXPECT_EQ(robot->health, c.health);
        EXPECT_EQ(robot->todo == HeavyRanged::kFlinch, c.flinches);
        EXPECT_EQ(robot->canCombo, !c.flinches);
        EXPECT_FALSE(robot->IsDead());
    }
    GameWide().comboState = 0;
    // The hit sound waits eight units: the cooldown is not renewed by the
    // hits in between.
    EXPECT_EQ(robot->hitSoundCooldown, HeavyRanged::kHitSoundCooldown);
    // After one frame the cooldown has run below its full value. The hit that follows does not
    // restore it.
    Frames(1);
    robot->NotifyDamage(stand, 1);
    EXPECT_LT(robot->hitSoundCooldown, HeavyRanged::kHitSoundCooldown);
    // The flinch ends on its third frame.
    ASSERT_GT(FramesUntil(50, [&] { return robot->todo == HeavyRanged::kStand; }), 0);
    EXPECT_EQ(robot->sprY, 0);
}

TEST_F(HeavyRangedTest, ItFacesTheHeroAndFiresBurstsOfThreeStars) {
    HeavyRanged* robot = Placed<HeavyRanged>(100.0f);
    // The hero at 400 is to the right, so the robot faces dir 0.
    HeroAt(400.0f);
    robot->AttackDelay = 0.0f;
    const float x = robot->box.x;
    Frames(1);
    EXPECT_EQ(robot->todo, Monster::kWindUp);
    EXPECT_EQ(robot->dir, 0);
    EXPECT_FALSE(robot->canCombo);  // the hero is too far for a combo
    // The whole burst must finish and the robot stand again within 400 frames. Every one of the
    // three stars shares one speed and thrower, and starts 22 right of the box.
    ASSERT_GT(FramesUntil(400, [&] { return robot->todo == HeavyRanged::kStand; }), 0);
    const std::vector<Shuriken*> stars = Live<Shuriken>();
    ASSERT_EQ(stars.size(), 3u);
    for (const Shuriken* star : stars) {
        EXPECT_EQ(star->speed.x, robots::kStarSpeed);
        EXPECT_EQ(star->thrower, robot);
        EXPECT_EQ(star->origin.x, x + 22.0f);
    }
    EXPECT_EQ(robot->box.x, x);  // it never walks
    // It rests before the next wind-up.
    EXPECT_GT(robot->AttackDelay, 5.0f);
    Frames(20);
    EXPECT_EQ(robot->todo, HeavyRanged::kStand);
}

TEST_F(HeavyRangedTest, WindingUpNearTheHeroItOffersACombo) {
    HeavyRanged* robot = Placed<HeavyRanged>(100.0f);
    // The hero at 70 is near and to the left. The robot is not comboable until the wind-up, which
    // also turns it to dir 1.
    HeroAt(70.0f);
    EXPECT_FALSE(robot->Is(kTypeComboable));
    robot->AttackDelay = 0.0f;
    Frames(1);
    EXPECT_TRUE(robot->canCombo);
    EXPECT_TRUE(robot->Is(kTypeComboable));
    EXPECT_EQ(robot->dir, 1);
    // Taken away by a hit, offered again in the same wind-up.
    robot->todo = Monster::kWindUp;
    robot->canCombo = false;
    // Called during a wind-up, PrepareAttackIdle sets canCombo again after a hit has cleared it.
    robot->PrepareAttackIdle();
    EXPECT_TRUE(robot->canCombo);
}

TEST_F(HeavyRangedTest, ItsDeathOpensTheWallAndTellsTheScript) {
    // Each call to diedRanged adds 1 plus its argument count. Two deaths giving 2 therefore means
    // each call passed no arguments.
    Run("deaths = 0 function diedRanged(...) deaths = deaths + 1 + select('#', ...) end");
    struct Case {
        const char* what;
        bool target;
        float vx, vy;
    } cases[] = {
        {"the combo's target", true, -5.0f, -4.0f},
        {"not the target", false, 1.5f, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeavyRanged* robot = Placed<HeavyRanged>(100.0f);
        GameWide().wallTrigger.clear();
        GameWide().comboState = 3;
        // Being the combo's target decides how the three pieces fly. The target's pieces use (-5,
        // -4); otherwise (1.5, -3) is used. The second piece mirrors x, and the third halves both
        // values.
        GameWide().comboStatus.target = c.target ? robot : nullptr;
        robot->NotifyDamage(stand, 5);
        EXPECT_TRUE(robot->IsDead());
        EXPECT_EQ(GameWide().wallTrigger, HeavyRanged::kWallEvent);
        const std::vector<HalfDead*> pieces = Live<HalfDead>();
        ASSERT_EQ(pieces.size(), 3u);
        const float vx[3] = {c.vx, -c.vx, c.vx / 2.0f};
        const float vy[3] = {c.vy, c.vy, c.vy / 2.0f};
        const int32_t columns[3] = {1, 0, 2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(pieces[i]->big);
            EXPECT_EQ(pieces[i]->row, 0);
            EXPECT_EQ(pieces[i]->column, columns[i]);
            EXPECT_EQ(pieces[i]->fallSpeed.x, vx[i]);
            EXPECT_EQ(pieces[i]->fallSpeed.y, vy[i]);
            // The pieces are killed so the next case finds exactly its own three.
            pieces[i]->Kill();
        }
    }
    EXPECT_EQ(Number("deaths"), 2.0);
    // Without the script's function it dies all the same.
    Run("diedRanged = nil");
    HeavyRanged* robot = Placed<HeavyRanged>(100.0f);
    GameWide().wallTrigger.clear();
    GameWide().comboState = 3;
    robot->NotifyDamage(stand, 5);
    EXPECT_EQ(GameWide().wallTrigger, "wall1");
}
