// Moving platforms: the kinds, settling, reversing with its cooldown, the
// one-way rule, sinking and the floater's burst.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

TEST(MovingBlock, KindsOfPlatform) {
    struct Case {
        const char* kind;
        float w;
        bool solid;
        int32_t mode;
        int32_t drawOffsetY;
    };
    const Case cases[] = {{"", 32.0f, true, 0, 0}, {"small", 16.0f, true, 0, 0}, {"floater", 32.0f, false, 1, 1},
                          {"other", 32.0f, true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MovingBlock block(16.0f, 32.0f, {3.0f, -1.0f}, c.kind);
        EXPECT_EQ(block.box.x, 16.0f);
        EXPECT_EQ(block.box.y, 32.0f);
        EXPECT_EQ(block.box.w, c.w);
        EXPECT_EQ(block.box.h, 8.0f);
        EXPECT_EQ(block.solid, c.solid);
        EXPECT_EQ(block.mode, c.mode);
        EXPECT_EQ(block.drawOffsetY, c.drawOffsetY);
        EXPECT_EQ(block.speed.x, 3.0f);
        EXPECT_EQ(block.speed.y, -1.0f);
        EXPECT_EQ(block.pathSpeed.x, 3.0f);
        EXPECT_EQ(block.duration, -1.0f);
        EXPECT_EQ(block.settleFrames, 10);
        EXPECT_EQ(block.bounceCooldown, 0.0f);
        EXPECT_EQ(block.previousBox.x, 16.0f);
        EXPECT_FALSE(block.IsDead());
        EXPECT_TRUE(block.Is(1331));
        EXPECT_TRUE(block.Is(TypeId<MovingBlock>()));
        EXPECT_TRUE(block.canForceUpdate());
        EXPECT_EQ(block.hasPerspective(), 9999);
    }
    EXPECT_TRUE(MovingBlock().IsDead());
}

TEST(MovingBlock, SettlesTenFramesAndReversesAtMostOncePerTimeUnit) {
    BlockWorld world;
    // Walls touching both ends: every frame the platform would run into one.
    world.Add(CollisionBlock(-16.0f, 0.0f));
    world.Add(CollisionBlock(32.0f, 0.0f));
    MovingBlock* block = world.Add(MovingBlock(0.0f, 0.0f, {10.0f, 0.0f}, ""));
    ASSERT_NE(block, nullptr);
    std::vector<float> speeds;
    for (int i = 0; i < 10; ++i) {
        block->Update(0.25f);
        speeds.push_back(block->speed.x);
        EXPECT_EQ(block->box.x, 0.0f);
    }
    // The cooldown starts at 0: it turns on the first update, then every
    // fourth (1.0) while it keeps meeting a wall.
    EXPECT_EQ(speeds, (std::vector<float>{-10, -10, -10, -10, 10, 10, 10, 10, -10, -10}));
    // Without a hero the platform stays as solid as it was.
    EXPECT_TRUE(block->solid);
}

TEST(MovingBlock, MovesByItsSpeedOnceSettled) {
    BlockWorld world;
    MovingBlock* block = world.Add(MovingBlock(0.0f, 0.0f, {-10.0f, 4.0f}, ""));
    for (int i = 0; i < 10; ++i)
        block->Update(0.25f);
    EXPECT_EQ(block->box.x, 0.0f);
    EXPECT_EQ(block->step.x, 0.0f);
    block->Update(0.25f);
    EXPECT_EQ(block->box.x, -2.5f);
    EXPECT_EQ(block->box.y, 1.0f);
    EXPECT_EQ(block->step.x, -2.5f);
    EXPECT_EQ(block->step.y, 1.0f);
    EXPECT_EQ(block->previousBox.x, 0.0f);
}

TEST(MovingBlock, TwoPlatformsThatMeetBothReverse) {
    BlockWorld world;
    MovingBlock* left = world.Add(MovingBlock(0.0f, 0.0f, {10.0f, 0.0f}, ""));
    MovingBlock* right = world.Add(MovingBlock(40.0f, 0.0f, {-10.0f, 0.0f}, ""));
    left->settleFrames = 0;
    right->settleFrames = 0;
    int leftTurns = 0;
    int rightTurns = 0;
    float leftSpeed = left->speed.x;
    float rightSpeed = right->speed.x;
    for (int i = 0; i < 12; ++i) {
        world.Step(0.25f);
        leftTurns += left->speed.x != leftSpeed;
        rightTurns += right->speed.x != rightSpeed;
        leftSpeed = left->speed.x;
        rightSpeed = right->speed.x;
    }
    EXPECT_EQ(leftTurns, 1);
    EXPECT_EQ(rightTurns, 1);
    EXPECT_LT(left->speed.x, 0.0f);
    EXPECT_GT(right->speed.x, 0.0f);
}

TEST(MovingBlock, SolidOnlyForAHeroAbove) {
    BlockWorld world;
    MovingBlock* block = world.Add(MovingBlock(0.0f, 50.0f, {0.0f, 0.0f}, ""));
    struct Case {
        float heroY;  // the hero is 16 high
        bool solid;
    };
    const Case cases[] = {{33.5f, true}, {34.0f, false}, {60.0f, false}, {0.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroY);
        Creature* hero = world.Hero({40.0f, c.heroY, 16.0f, 16.0f});
        block->Update(0.1f);
        EXPECT_EQ(block->solid, c.solid);
        hero->Kill();
    }
    // No hero: the last answer stays.
    GameWide().currentPlayer = nullptr;
    block->Update(0.1f);
    EXPECT_TRUE(block->solid);
}

TEST(MovingBlock, ADurationRunsOutIntoSinkingAndTheEnd) {
    MovingBlock endless(0.0f, 0.0f, {0.0f, 0.0f}, "");
    endless.SetDuration(5.0f, true);
    EXPECT_EQ(endless.GetDuration(), 4.0f);
    endless.SetDuration(2.5f);
    EXPECT_EQ(endless.GetDuration(), 2.5f);

    BlockWorld world;
    MovingBlock* block = world.Add(MovingBlock(0.0f, 0.0f, {0.0f, 0.0f}, ""));
    block->SetDuration(0.5f);
    block->Update(0.25f);
    block->Update(0.25f);
    EXPECT_EQ(block->mode, MovingBlock::kTravelling);
    block->Update(0.25f);
    EXPECT_EQ(block->mode, MovingBlock::kSinking);
    EXPECT_EQ(block->duration, -1.0f);
    EXPECT_EQ(block->sprite.currentFrame.y, 2);
    // One pass of six frames of 1.0, this update counted; it lets go on the
    // fourth frame.
    int updates = 1;
    while (!block->IsDead() && updates < 100) {
        block->Update(0.25f);
        ++updates;
        if (block->sprite.currentFrame.x == 3) {
            EXPECT_FALSE(block->solid);
        }
    }
    EXPECT_EQ(updates, 24);
}

TEST(MovingBlock, AFloaterBurstsUpThroughTheHeroThenTravels) {
    BlockWorld world;
    MovingBlock* floater = world.Add(MovingBlock(0.0f, 40.0f, {10.0f, 0.0f}, "floater"));
    Creature* hero = world.Hero({4.0f, 36.0f, 16.0f, 16.0f});
    int firstHit = 0;
    for (int i = 1; i <= 20 && firstHit == 0; ++i) {
        floater->Update(0.25f);
        if (!hero->damage.empty())
            firstHit = i;
    }
    // Frame 3 of the rising row comes after three frames of 1.0.
    EXPECT_EQ(firstHit, 12);
    EXPECT_EQ(hero->damage[0].first, floater);
    EXPECT_EQ(hero->damage[0].second, 1984);
    // Risen after five frames: it takes up its travel speed.
    for (int i = 12; i < 20; ++i)
        floater->Update(0.25f);
    EXPECT_EQ(floater->sprite.currentFrame.y, 1);
    EXPECT_EQ(floater->speed.x, 10.0f);
    EXPECT_EQ(floater->mode, MovingBlock::kFloater);
    // The first thing it meets sinks it.
    world.Add(CollisionBlock(40.0f, 40.0f));
    hero->Kill();
    GameWide().currentPlayer = nullptr;
    floater->settleFrames = 0;
    for (int i = 0; i < 8 && floater->mode == MovingBlock::kFloater; ++i)
        floater->Update(0.25f);
    EXPECT_EQ(floater->mode, MovingBlock::kSinking);
    EXPECT_EQ(floater->speed.x, 0.0f);
}

TEST(MovingBlock, DrawnWithTheRidersCorrection) {
    MovingBlock block(10.0f, 20.0f, {0.0f, 0.0f}, "");
    block.data[0] = 0.25f;
    block.Render();
    EXPECT_EQ(block.data[0], 0.0f);
}

TEST(MovingBlock, ScriptObjectsNeverTurnIt) {
    BlockWorld world;
    // A live object of the collision group that goes by the script object
    // class's type number.
    CollisionBlock* scripted = world.Add(CollisionBlock(32.0f, 0.0f));
    scripted->typeNumber = TypeId<LuaObject>();
    MovingBlock* block = world.Add(MovingBlock(0.0f, 0.0f, {10.0f, 0.0f}, ""));
    MovingBlock* floater = world.Add(MovingBlock(0.0f, 16.0f, {10.0f, 0.0f}, "floater"));
    for (int i = 0; i < 8; ++i) {
        block->Update(0.25f);
        floater->Update(0.25f);
    }
    EXPECT_EQ(block->speed.x, 10.0f);
    EXPECT_EQ(floater->mode, MovingBlock::kFloater);
    // The same object as a plain block turns the platform at once.
    scripted->typeNumber = TypeId<CollisionBlock>();
    block->Update(0.25f);
    EXPECT_EQ(block->speed.x, -10.0f);
}
