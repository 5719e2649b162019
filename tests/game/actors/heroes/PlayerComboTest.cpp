// The combo's course as the hero drives it: the opening, right and wrong
// keys, five hits, time-outs, the free combo and the return.
#include <lua.hpp>

#include <ostream>

#include "engine/camera/Camera.h"
#include "engine/util/Random.h"
#include "script/runtime/LuaCaller.h"
#include "tests/game/actors/FakeLevelContext.h"
#include "tests/game/actors/heroes/HeroFixture.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {
class PlayerCombo : public HeroTest {
protected:
    PlayerCombo() {
        GameWide().bossChecks = false;
        Random::Seed(3);
        HeroOnFloor();
        target = Enemy(hero->box.x + 20.0f, 60.0f);
        target->comboable = true;
        hero->StartCombo(target);
    }
    // Runs the opening until the first key is asked for.
    void Open() { ASSERT_GT(FramesUntil(200, [&] { return State() == 5; }), 0); }

    TestMonster* target = nullptr;
};
}  // namespace

TEST_F(PlayerCombo, TheOpeningPlacesTheHeroAtTheTarget) {
    EXPECT_EQ(State(), 1);
    EXPECT_EQ(hero->animRow, 10);
    ASSERT_GT(FramesUntil(100, [&] { return State() == 2; }), 0);
    EXPECT_EQ(Combo().started, 60.0f);
    EXPECT_EQ(Combo().speedUp, -4.0f);
    ASSERT_GT(FramesUntil(100, [&] { return State() == 3; }), 0);
    EXPECT_TRUE(hero->hidden);
    const int hold = FramesUntil(100, [&] { return State() == 4; });
    EXPECT_NEAR(hold, 20, 1);
    EXPECT_FALSE(hero->hidden);
    EXPECT_EQ(hero->box.x, target->box.x - 12.0f);
    EXPECT_EQ(hero->box.y, target->box.y + 8.0f);
    const int wait = FramesUntil(100, [&] { return State() == 5; });
    EXPECT_NEAR(wait, 28, 1);
    EXPECT_EQ(hero->animRow, 12);
    EXPECT_GE(Combo().randomKey, 0);
    EXPECT_LT(Combo().randomKey, 4);
    // Everything else waits: the controls do nothing.
    const float x = hero->box.x;
    Press(kActionRight, 1.0f);
    Frames(3);
    EXPECT_EQ(hero->box.x, x);
}

TEST_F(PlayerCombo, AWrongKeyEndsTheComboWithoutDamage) {
    Open();
    Key((Combo().randomKey + 1) % 4);
    EXPECT_EQ(State(), 7);
    EXPECT_TRUE(target->hits.empty());
    // The return brings the hero back and hands play back.
    EXPECT_GT(FramesUntil(400, [&] { return State() == 0; }), 0);
    EXPECT_EQ(hero->box.x, static_cast<float>(Combo().originalX));
    EXPECT_EQ(hero->animRow, 0);
}

TEST_F(PlayerCombo, FiveRightKeysLandFiveStrikesAndEndIt) {
    Open();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(State(), 5) << "strike " << i;
        Strike();
    }
    EXPECT_EQ(target->hits, (std::vector<int32_t>{1, 1, 1, 1, 1}));
    EXPECT_EQ(Combo().comboHits, 5);
    EXPECT_GE(State(), 7);
}

TEST_F(PlayerCombo, UnansweredKeysTimeOut) {
    Open();
    const int frames = FramesUntil(200, [&] { return State() == 7 || State() == 8; });
    // keyFrame passes 5 after six time-outs of 1.5 units.
    EXPECT_NEAR(frames, 90, 2);
    EXPECT_TRUE(target->hits.empty());
}

TEST_F(PlayerCombo, AKeyDuringAStrikeWaitsForTheCooldown) {
    Open();
    Key(Combo().randomKey);
    ASSERT_EQ(State(), 6);
    EXPECT_GT(FramesUntil(20, [&] { return State() == 5; }), 0);
    // Not ready yet and the cooldown still runs: a wrong key is not read.
    ASSERT_FALSE(Combo().AttackReady);
    Key((Combo().randomKey + 1) % 4);
    EXPECT_EQ(State(), 5);
}

TEST_F(PlayerCombo, AFreeComboTakesAnyKeyWrapsAndNeverTimesOut) {
    Combo().isFreeCombo = true;
    Open();
    for (int i = 0; i < 7; ++i) {
        Key(5 - i % 6);
        FramesUntil(100, [&] { return State() == 5 && Combo().AttackReady; });
        ASSERT_EQ(State(), 5) << "key " << i;
    }
    EXPECT_EQ(Combo().comboHits, 1);
    EXPECT_EQ(target->hits.size(), 7u);
    Frames(200);
    EXPECT_EQ(State(), 5);
}

TEST_F(PlayerCombo, AFreeComboWhoseTargetDiedEndsOnTheNextKey) {
    Combo().isFreeCombo = true;
    Open();
    // A key taken while the target lives; it dies before the blow lands.
    Key(0);
    ASSERT_EQ(State(), 6);
    target->health = 0;
    EXPECT_GT(FramesUntil(100, [&] { return State() == 5 && Combo().AttackReady; }), 0);
    EXPECT_TRUE(target->hits.empty()) << "a dead target takes no blow";
    // The death alone ends nothing: the script may end it, or a key.
    Frames(200);
    EXPECT_EQ(State(), 5);
    Key(5);
    EXPECT_EQ(State(), 7);
    EXPECT_TRUE(target->hits.empty());
    EXPECT_GT(FramesUntil(400, [&] { return State() == 0; }), 0);
}

TEST_F(PlayerCombo, TheStartKeepsWhereTheLevelCameraStands) {
    FakeLevelContext level;
    level.cameraCorner = {34.0f, 79.98f};
    Camera::GetInstance().view.x = 3.0f;
    Camera::GetInstance().view.y = 4.0f;
    GameWide().comboState = 0;
    hero->StartCombo(target);
    EXPECT_EQ(Combo().originalCameraPosition.x, 34.0f);
    EXPECT_EQ(Combo().originalCameraPosition.y, 79.98f);
}

TEST_F(PlayerCombo, DrawnKeysAlternateThroughTheBag) {
    Open();
    std::vector<int32_t> keys{Combo().randomKey};
    for (int i = 0; i < 3; ++i) {
        Strike();
        keys.push_back(Combo().randomKey);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 2, 3}));
}

namespace {
// How the return hands play back: the camera to the hero, or the level's
// back script, and neither where a boss keeps the view.
struct ReturnCase {
    const char* what;
    bool followBack;
    const char* backScript;
    bool follows;
    bool called;
};

void PrintTo(const ReturnCase& c, std::ostream* out) {
    *out << c.what;
}

class ComboReturn : public HeroTest, public testing::WithParamInterface<ReturnCase> {
protected:
    ComboReturn() : HeroTest(ScriptHarness::WriteMain("", kStartSDL | kStartScreen | kStartLua)) {
        GameWide().bossChecks = false;
        HeroOnFloor();
        target = Enemy(hero->box.x + 20.0f, 60.0f);
        target->comboable = true;
    }
    double BackCalls() {
        lua_State* L = SharedLuaState();
        lua_getglobal(L, "backCalls");
        const double calls = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return calls;
    }

    TestMonster* target = nullptr;
};
}  // namespace

TEST_P(ComboReturn, TheBackScriptRunsOnlyWhereTheCameraWouldFollowTheHeroBack) {
    const ReturnCase& c = GetParam();
    lua_State* L = SharedLuaState();
    ASSERT_NE(L, nullptr);
    ASSERT_EQ(luaL_dostring(L, "backCalls = 0 function back() backCalls = backCalls + 1 end"), 0);
    hero->StartCombo(target);
    // The camera stays where the opening left it until the return.
    Combo().followDuringCombo = false;
    Combo().backScript = c.backScript;
    GameWide().followBackOnCombo = c.followBack;
    ASSERT_GT(FramesUntil(200, [&] { return State() == 5; }), 0);
    EXPECT_EQ(Camera::GetInstance().GetFollowObject(), nullptr);
    Key((Combo().randomKey + 1) % 4);
    ASSERT_GT(FramesUntil(400, [&] { return State() == 0; }), 0);
    EXPECT_EQ(Camera::GetInstance().GetFollowObject() == &hero->box, c.follows);
    EXPECT_EQ(BackCalls(), c.called ? 1.0 : 0.0);
}

INSTANTIATE_TEST_SUITE_P(Returns, ComboReturn,
                         testing::Values(ReturnCase{"FollowBack", true, "", true, false},
                                         ReturnCase{"FollowBackWithScript", true, "back", false, true},
                                         ReturnCase{"ViewKeptWithScript", false, "back", false, false},
                                         ReturnCase{"ViewKept", false, "", false, false}),
                         [](const testing::TestParamInfo<ReturnCase>& info) { return info.param.what; });
