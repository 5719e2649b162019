// What the actors get of the running level when the flow has installed
// nothing, and that an installed context answers until it is taken away.
#include <gtest/gtest.h>

#include "game/world/LevelContext.h"

namespace {

struct OneLevelContext final : LevelContext {
    bool Running() override { return true; }
};

}  // namespace

TEST(LevelContext, WithoutOneNoLevelRunsAndAskingChangesNothing) {
    LevelContext& level = GetLevelContext();
    EXPECT_FALSE(level.Running());
    EXPECT_FALSE(level.ReadyCountdownRunning());
    EXPECT_EQ(level.Music(), nullptr);
    EXPECT_EQ(level.BossMusic(), nullptr);
    EXPECT_EQ(level.FileName(), nullptr);
    EXPECT_EQ(level.Pools(), nullptr);
    level.SetCameraTarget(nullptr, true, true, {1.0f, 1.0f});
    level.SnapCameraToPlayer();
    level.AddCameraBlock({16.0f, 16.0f});
    level.CompleteLevel(true);
    EXPECT_FALSE(GetLevelContext().Running());
}

TEST(LevelContext, TheInstalledContextAnswersUntilItIsTakenAway) {
    OneLevelContext running;
    SetLevelContext(&running);
    EXPECT_EQ(&GetLevelContext(), &running);
    SetLevelContext(nullptr);
    EXPECT_NE(&GetLevelContext(), &running);
    EXPECT_FALSE(GetLevelContext().Running());
}
