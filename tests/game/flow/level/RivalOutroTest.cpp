// The last boss's defeat inside a running level: he stays alive for the
// level, the hero walks out of the arena on his own and that starts the
// level's closing wipe.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/bosses/Rival.h"
#include "game/world/GameWideState.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/support/TestFiles.h"

using namespace tarn::test;

namespace {
using RivalOutro = LevelTest;

// A long floor: the hero at tile 2, the boss at tile 20.
std::string ArenaMap() {
    const int width = 48;
    std::string map = "size " + std::to_string(width) + " 9\ntiles\n";
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < width; ++column)
            map += row >= 7 ? "1 " : "0 ";
        map += "\n";
    }
    map += "collision\n";
    for (int row = 0; row < 9; ++row) {
        std::string line(width, row >= 7 ? '#' : '.');
        if (row == 6) {
            line[2] = 'P';
            line[20] = 'B';
        }
        map += line + "\n";
    }
    return map + "legend # solid\nlegend P player\nlegend B boss\n";
}
}  // namespace

TEST_F(RivalOutro, TheBeatenRivalsWalkOutStartsTheLevelsWipe) {
    // The floor's cells become blocks of the level's collision group.
    WriteText("lvl_instances.xml",
              "<instances><pool type=\"2\" name=\"CollisionBlock\" count=\"200\"/></instances>");
    WriteLevel("", ArenaMap(), "<boss type=\"rival\"/><instances file=\"lvl_instances.xml\"/>");
    GameLevel* level = OpenLevel();
    PastReady(level);
    auto* boss = dynamic_cast<Rival*>(GameWide().mainBoss);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(Hero(), nullptr);
    // Straight into the fight, standing on the floor.
    boss->health = 1;
    boss->masterBehaviorId = Boss::kPhaseFight;
    boss->behaviorId = Rival::kDeciding;
    boss->immune = false;
    boss->notYetShown = false;
    boss->timer = 1000.0f;
    boss->arenaRight = static_cast<int32_t>(boss->box.x + 64.0f);
    for (int i = 0; i < 20; ++i)
        Frame(0.1f);
    ASSERT_TRUE(boss->onGround);

    boss->NotifyDamage(Hero(), 1);
    EXPECT_EQ(boss->health, 0);
    EXPECT_FALSE(boss->IsDead());
    EXPECT_EQ(boss->behaviorId, Rival::kBeaten);
    EXPECT_EQ(boss->weaponState, 1);
    EXPECT_TRUE(Hero()->freezee);
    int frames = 0;
    while (!level->completing && frames < 2000) {
        Frame(0.1f);
        ++frames;
    }
    ASSERT_TRUE(level->completing);
    EXPECT_GT(level->wipe, 150.0f);
    EXPECT_GE(Hero()->box.x, static_cast<float>(boss->arenaRight + 50) - 1.0f);
    EXPECT_EQ(boss->behaviorId, Rival::kWalkOut);
    EXPECT_EQ(boss->masterBehaviorId, 0);
    EXPECT_EQ(boss->weaponState, 2);
    // The level's own boss end never ran: he is still its living boss.
    EXPECT_EQ(GameWide().mainBoss, boss);
    // The walk-out took the 20.0 he lies there and the walk itself.
    EXPECT_GT(frames, 200);
    level->finished = true;
    EXPECT_TRUE(StepUntilClosed(level));
}
