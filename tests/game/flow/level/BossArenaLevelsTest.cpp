// The demo's two boss arenas load with every file they name, and their
// bosses wake for a hero who comes close, fill their health and fight.
// The rival, who keeps the height he woke at as his floor, stands on it in
// his arena, so a blow that brings him to 10 opens his duel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/io/BasePath.h"
#include "game/actors/bosses/Boss.h"
#include "game/actors/bosses/Rival.h"
#include "game/world/GameWideState.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/script/ScriptHarness.h"
#include "tests/support/TestFiles.h"

using namespace tarn::test;

namespace {

struct Arena {
    const char* name;
    const char* activation;
};

class BossArenaLevel : public LevelTest, public testing::WithParamInterface<Arena> {};

}  // namespace

TEST_P(BossArenaLevel, LoadsAndItsBossWakesAndFights) {
    const Arena& arena = GetParam();
    CopyDemoLevelScript(arena.name);
    LogCapture log;
    GameLevel* level = OpenLevel(-1, std::string("kestrun:levels/") + arena.name + ".xml");
    PastReady(level);
    auto* boss = dynamic_cast<Boss*>(GameWide().mainBoss);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(Hero(), nullptr);
    // The hero walks up to the boss.
    Hero()->box.x = boss->box.x - 60.0f;
    int frames = 0;
    while (boss->masterBehaviorId != Boss::kPhaseFight && frames < 2000) {
        Frame(0.2f);
        ++frames;
    }
    EXPECT_EQ(boss->masterBehaviorId, Boss::kPhaseFight);
    EXPECT_EQ(boss->health, Boss::kFullHealth);
    // A while of the fight.
    for (int i = 0; i < 600; ++i)
        Frame(0.2f);
    EXPECT_FALSE(level->finished);
    const std::string lines = log.Take();
    EXPECT_NE(lines.find(arena.activation), std::string::npos);
    // The game's script API is not part of these tests, so only the
    // level's own files are looked for.
    for (const char* missing : {"Cannot load file kestrun:", "Cannot load file sound:", "Unknow name", "Unknow mob"})
        EXPECT_EQ(lines.find(missing), std::string::npos) << missing << "\n" << lines;
    level->finished = true;
    EXPECT_TRUE(StepUntilClosed(level));
}

INSTANTIATE_TEST_SUITE_P(Arenas, BossArenaLevel,
                         testing::Values(Arena{"thunder", "Activated thundurr\n"},
                                         Arena{"rival", "Activated rival\n"}),
                         [](const testing::TestParamInfo<Arena>& info) { return std::string(info.param.name); });

using RivalArena = LevelTest;

TEST_F(RivalArena, HeStandsWhereHeWokeAndABlowToTenOpensHisDuel) {
    CopyDemoLevelScript("rival");
    GameLevel* level = OpenLevel(-1, "kestrun:levels/rival.xml");
    PastReady(level);
    auto* boss = dynamic_cast<Rival*>(GameWide().mainBoss);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(Hero(), nullptr);
    // The hero starts beside him: he wakes at once.
    for (int frames = 0; boss->masterBehaviorId != Boss::kPhaseFight && frames < 2000; ++frames)
        Frame(0.2f);
    ASSERT_EQ(boss->masterBehaviorId, Boss::kPhaseFight);
    Frame(0.2f);
    EXPECT_TRUE(boss->onGround);
    EXPECT_LE(std::fabs(static_cast<float>(boss->floorY) - boss->box.y), 1.5f) << boss->box.y;
    // Nothing but the special move is asked of him: the hero stays alive.
    Hero()->immune = true;
    boss->NotifyDamage(Hero(), 10);
    ASSERT_TRUE(boss->specialPending);
    int frames = 0;
    while (GameWide().comboState == 0 && frames < 2000) {
        Frame(0.2f);
        ++frames;
    }
    EXPECT_EQ(boss->behaviorId, Rival::kInDuel) << frames << " frames";
    EXPECT_EQ(GameWide().comboStatus.target, boss);
    level->finished = true;
    EXPECT_TRUE(StepUntilClosed(level));
}
