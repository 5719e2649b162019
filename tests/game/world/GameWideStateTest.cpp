// The game-wide values: their start values, the points that reset them, the
// pointers that let go of deleted levels and objects, and the values scripts
// reach by index.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GenericState.h"
#include "engine/log/Console.h"
#include "game/world/GameWideState.h"
#include "objects/GameObject.h"
#include "objects/PlayContext.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "tests/support/RecordingState.h"
#include "tests/support/TestFiles.h"

namespace {
// A live object in a pool, as the hero or a boss is.
class StandIn : public GameObject {
public:
    static constexpr const char* kTypeName = "StandIn";
    StandIn() { OBJ_REGISTER(); }
    bool IsDead() override { return !alive; }
    bool alive = false;
};
}  // namespace

TEST(GameWideState, StartValues) {
    const GameWideState fresh;
    EXPECT_EQ(fresh.currentLevel, nullptr);
    EXPECT_EQ(fresh.currentPlayer, nullptr);
    EXPECT_EQ(fresh.mainBoss, nullptr);
    EXPECT_EQ(fresh.activeBoss, nullptr);
    EXPECT_EQ(fresh.creaturePoolId, 0);
    EXPECT_EQ(fresh.itemPoolId, 0);
    EXPECT_EQ(fresh.collisionPoolId, 0);
    EXPECT_EQ(fresh.comboState, 0);
    EXPECT_EQ(fresh.comboStatus.target, nullptr);
    EXPECT_EQ(fresh.closedStatus, 0);
    EXPECT_EQ(fresh.lives, 6);
    EXPECT_EQ(fresh.difficulty, 1);
    EXPECT_EQ(fresh.playerId, 1);
    EXPECT_EQ(fresh.saveSlot, -1);
    for (bool flag : fresh.completionStatus)
        EXPECT_FALSE(flag);
    for (int32_t value : fresh.savedStorage)
        EXPECT_EQ(value, 0);
    for (float value : fresh.floatStorage)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(std::size(fresh.floatStorage), 255u);
    EXPECT_EQ(fresh.score, 0);
    static_assert(std::is_same_v<decltype(GameWideState::score), int64_t>);
    EXPECT_TRUE(fresh.bossChecks);
    EXPECT_TRUE(fresh.followBackOnCombo);
    EXPECT_EQ(fresh.deadTimer, 30.0f);
    EXPECT_EQ(fresh.levelTimer, 0.0f);
    EXPECT_FALSE(fresh.countGameplay);
    EXPECT_FALSE(fresh.demonstration);
    EXPECT_TRUE(fresh.wallTrigger.empty());
    EXPECT_TRUE(fresh.checkpoint.levelFile.empty());
    EXPECT_EQ(fresh.checkpoint.x, 0);
    EXPECT_EQ(fresh.checkpoint.limits[3], 0);
    EXPECT_EQ(fresh.levelName, "none");
    EXPECT_EQ(fresh.palletName, "pallet:1.txt");
    // The process's record starts the same way.
    EXPECT_EQ(GameWide().saveSlot, -1);
    EXPECT_EQ(GameWide().lives, 6);
    EXPECT_EQ(GameWide().closedStatus, 0);
}

TEST(GameWideState, ALevelResetsItsPartAndANewGameItsOwn) {
    GameWideState state;
    tarn::test::Journal journal;
    tarn::test::RecordingState level("level", journal);
    GameObject boss;
    state.activeBoss = &boss;
    state.closedStatus = 4;
    state.bossChecks = false;
    state.followBackOnCombo = false;
    state.deadTimer = 2.0f;
    state.wallTrigger = "wall1";
    state.lives = 2;
    state.comboState = 7;
    state.StartLevel(&level, 3, "levels/one.xml");
    EXPECT_EQ(state.currentLevel, &level);
    EXPECT_EQ(state.saveSlot, 3);
    EXPECT_EQ(state.levelName, "levels/one.xml");
    EXPECT_EQ(state.activeBoss, nullptr);
    EXPECT_EQ(state.closedStatus, 0);
    EXPECT_TRUE(state.bossChecks);
    EXPECT_TRUE(state.followBackOnCombo);
    EXPECT_EQ(state.deadTimer, 30.0f);
    EXPECT_TRUE(state.wallTrigger.empty());
    // Progress is the save's, the combo the first frame's.
    EXPECT_EQ(state.lives, 2);
    EXPECT_EQ(state.comboState, 7);
    state.BeginLevelFrame();
    EXPECT_EQ(state.comboState, 0);

    state.playerId = 2;
    state.difficulty = 0;
    state.savedStorage[9] = 4;
    state.completionStatus[9] = true;
    state.NewGame();
    EXPECT_EQ(state.lives, 6);
    EXPECT_EQ(state.difficulty, 1);
    EXPECT_EQ(state.savedStorage[9], 0);
    EXPECT_FALSE(state.completionStatus[9]);
    EXPECT_EQ(state.playerId, 2);
    EXPECT_EQ(state.saveSlot, 3);
    state.ForgetLevel(&level);
}

// The hero, the bosses and the combo's target are forgotten as their objects
// are deleted, and the level as the level is: scripts that run on the title
// afterwards reach nothing.
TEST(GameWideState, PointersLetGoOfDeletedObjectsAndLevels) {
    GameWideState& state = GameWide();
    tarn::test::Journal journal;
    auto* level = new tarn::test::RecordingState("level", journal);
    auto* title = new tarn::test::RecordingState("title", journal);
    auto* pool = new Basepool<StandIn>();
    pool->create(4);
    for (int i = 0; i < 4; ++i)
        pool->get(i)->alive = true;
    state.StartLevel(level, 0, "level.xml");
    state.levelProgressIndex = 2;
    state.currentPlayer = pool->get(0);
    state.mainBoss = pool->get(1);
    state.activeBoss = pool->get(1);
    state.comboStatus.target = pool->get(2);

    // Another state going, or an object that is none of them, changes nothing.
    delete title;
    { StandIn bystander; }
    EXPECT_EQ(state.currentLevel, level);
    EXPECT_EQ(state.currentPlayer, pool->get(0));
    EXPECT_EQ(state.comboStatus.target, pool->get(2));

    delete pool;
    EXPECT_EQ(state.currentPlayer, nullptr);
    EXPECT_EQ(state.mainBoss, nullptr);
    EXPECT_EQ(state.activeBoss, nullptr);
    EXPECT_EQ(state.comboStatus.target, nullptr);
    EXPECT_EQ(state.currentLevel, level);
    EXPECT_EQ(GetPlayContext().Hero(), nullptr);

    delete level;
    EXPECT_EQ(state.currentLevel, nullptr);
    EXPECT_EQ(state.levelProgressIndex, -1);
    // What the level left behind for the scripts stays.
    EXPECT_EQ(state.levelName, "level.xml");
    EXPECT_EQ(state.saveSlot, 0);
}

// A level's objects go with the level: a hero in its pools is forgotten too.
TEST(GameWideState, DeletingALevelForgetsTheHeroInItsPools) {
    GameWideState& state = GameWide();
    tarn::test::Journal journal;
    auto* level = new tarn::test::RecordingState("level", journal);
    ObjectsOf(*level).poolManager.AddPool<StandIn>(2);
    StandIn hero;
    hero.alive = true;
    state.StartLevel(level, -1, "level.xml");
    state.currentPlayer = ObjectsOf(*level).poolManager.Create<StandIn>(hero);
    ASSERT_NE(state.currentPlayer, nullptr);
    delete level;
    EXPECT_EQ(state.currentPlayer, nullptr);
    EXPECT_EQ(state.currentLevel, nullptr);
}

// Deleting the running level lets go of the level alone: objects its
// pointers reach that still live belong to the level below, which runs
// again with them and its own progress index.
TEST(GameWideState, DeletingALevelOverAnotherLeavesTheLevelBelowItsOwn) {
    GameWideState& state = GameWide();
    tarn::test::Journal journal;
    auto* below = new tarn::test::RecordingState("below", journal);
    auto* over = new tarn::test::RecordingState("over", journal);
    StandIn hero, boss, target;
    state.StartLevel(below, -1, "below.xml");
    state.levelProgressIndex = 3;
    state.currentPlayer = &hero;
    state.mainBoss = &boss;
    state.activeBoss = &boss;
    state.lastScriptBoss = &boss;
    state.comboStatus.target = &target;
    state.StartLevel(over, -1, "over.xml");
    state.levelProgressIndex = -1;
    state.ForgetLevel(over, below, 3);
    EXPECT_EQ(state.currentLevel, below);
    EXPECT_EQ(state.levelProgressIndex, 3);
    EXPECT_EQ(state.currentPlayer, &hero);
    EXPECT_EQ(state.mainBoss, &boss);
    EXPECT_EQ(state.lastScriptBoss, &boss);
    EXPECT_EQ(state.comboStatus.target, &target);
    // No longer the running level, it changes nothing as it goes.
    delete over;
    EXPECT_EQ(state.currentLevel, below);
    delete below;
    EXPECT_EQ(state.currentLevel, nullptr);
    EXPECT_EQ(state.levelProgressIndex, -1);
    EXPECT_EQ(state.currentPlayer, &hero);
}

TEST(GameWideState, IndexedValuesStayInsideTheirTables) {
    GameWideState state;
    state.SetCompletionStatus(0, true);
    state.SetSavedStorage(15, 77);
    state.SetStorage(254, 2.5f);
    EXPECT_TRUE(state.GetCompletionStatus(0));
    EXPECT_TRUE(state.completionStatus[0]);
    EXPECT_EQ(state.GetSavedStorage(15), 77);
    EXPECT_EQ(state.GetStorage(254), 2.5f);

    // Outside: nothing read, nothing written, one line each.
    const GameWideState before = state;
    testing::internal::CaptureStdout();
    for (int32_t index : {-1, 10, 1000}) {
        EXPECT_FALSE(state.GetCompletionStatus(index));
        state.SetCompletionStatus(index, true);
    }
    for (int32_t index : {-1, 16}) {
        EXPECT_EQ(state.GetSavedStorage(index), -1);
        state.SetSavedStorage(index, 5);
    }
    for (int32_t index : {-1, 255}) {
        EXPECT_EQ(state.GetStorage(index), 0.0f);
        state.SetStorage(index, 5.0f);
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::memcmp(&before.completionStatus, &state.completionStatus, sizeof state.completionStatus), 0);
    EXPECT_EQ(std::memcmp(&before.savedStorage, &state.savedStorage, sizeof state.savedStorage), 0);
    EXPECT_EQ(std::memcmp(&before.floatStorage, &state.floatStorage, sizeof state.floatStorage), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 14) << log;
    EXPECT_NE(log.find("Index 16 is outside the saved values (0 to 15)"), std::string::npos) << log;
    EXPECT_NE(log.find("Index 10 is outside the level flags (0 to 9)"), std::string::npos) << log;
    EXPECT_NE(log.find("Index 255 is outside the stored values (0 to 254)"), std::string::npos) << log;
}
