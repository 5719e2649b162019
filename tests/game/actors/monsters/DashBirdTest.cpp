// The dash bird: straight to the left at its own speed through whatever
// stands there; any blow kills it, and a hero who dashes into it takes 3.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

TEST(DashBird, FliesLeftThroughBlocksAtEightAUnit) {
    EnemyWorld world;
    world.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    world.Block(140.0f, 90.0f, 16.0f, 32.0f);
    DashBird* bird = world.Add(DashBird(200.0f, 100.0f));
    ASSERT_NE(bird, nullptr);
    EXPECT_TRUE(bird->spiky);
    const float y = bird->box.y;
    // Ten time units carry it 80 pixels on, clean through the block.
    world.Step(100);
    EXPECT_NEAR(bird->box.x, 120.0f, 0.01f);
    EXPECT_EQ(bird->box.y, y);
    EXPECT_FALSE(bird->IsDead());
}

TEST(DashBird, AnyBlowKillsItAndTheDashBlowCostsTheHeroThree) {
    struct Case {
        const char* what;
        int32_t amount;
        bool fromTheHero;
        std::vector<int32_t> heroTakes;
    };
    const Case cases[] = {
        {"a dash into it", Monster::kDashBlow, true, {3}},
        {"a dash blow from nowhere", Monster::kDashBlow, false, {}},
        {"a sword blow", 1, true, {}},
    };
    EnemyWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyStandIn hero({0.0f, 0.0f, 8.0f, 16.0f});
        SetCurrentPlayer(&hero);
        DashBird* bird = world.Add(DashBird(200.0f, 100.0f));
        ASSERT_NE(bird, nullptr);
        bird->NotifyDamage(c.fromTheHero ? &hero : nullptr, c.amount);
        EXPECT_TRUE(bird->IsDead());
        EXPECT_EQ(hero.blows, c.heroTakes);
        SetCurrentPlayer(nullptr);
        world.state->poolManager.RebuildObjectList();
    }
}
