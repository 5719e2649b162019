// Deadly blocks: their amount, and whom they hurt how often.
#include <gtest/gtest.h>

#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

// An amount of 0 makes a pit that is not solid and deals 999. Any other amount is dealt as given
// by a solid block. The box is always 15 by 15, and a default-built block starts dead.
TEST(DeathBlock, ItsAmountDecidesDamageAndSolidity) {
    struct Case {
        int32_t amount;
        int32_t damage;
        bool solid;
    };
    const Case cases[] = {{0, 999, false}, {5, 5, true}, {3, 3, true}, {999, 999, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        DeathBlock block(16.0f, 32.0f, c.amount);
        EXPECT_EQ(block.damage, c.damage);
        EXPECT_EQ(block.solid, c.solid);
        EXPECT_FALSE(block.IsDead());
        EXPECT_EQ(block.box.x, 16.0f);
        EXPECT_EQ(block.box.y, 32.0f);
        EXPECT_EQ(block.box.w, 15.0f);
        EXPECT_EQ(block.box.h, 15.0f);
        EXPECT_EQ(block.typeNumber, TypeId<DeathBlock>());
    }
    EXPECT_TRUE(DeathBlock().IsDead());
}

TEST(DeathBlock, HurtsEachCreatureOnceAFrameUnlessTouchedAgainLater) {
    BlockWorld world;
    DeathBlock* block = world.Add(DeathBlock(0.0f, 0.0f, 5));
    Creature* inside = world.Add(Creature({4.0f, 4.0f, 8.0f, 8.0f}));
    Creature* edge = world.Add(Creature({15.0f, 0.0f, 4.0f, 4.0f}));
    Creature* away = world.Add(Creature({40.0f, 0.0f, 8.0f, 8.0f}));
    ASSERT_TRUE(block && inside && edge && away);
    // On the direct update the block's box spans x 0 to 15. "inside" overlaps it, "edge" only
    // meets its right side at x 15 and is still hurt, and "away" is untouched.
    block->Update(0.1f);
    const std::pair<GameObject*, int32_t> hit{block, 5};
    EXPECT_EQ(inside->damage, (std::vector<std::pair<GameObject*, int32_t>>{hit}));
    EXPECT_EQ(edge->damage.size(), 1u);
    EXPECT_TRUE(away->damage.empty());

    // Reported again in the same frame: the update's hit stands.
    block->NotifyCollision(inside);
    // A creature already hurt by this frame's update is not hurt again by a report.
    EXPECT_EQ(inside->damage.size(), 1u);
    // Something the update did not hurt is hurt by every report.
    block->NotifyCollision(away);
    block->NotifyCollision(away);
    EXPECT_EQ(away->damage, (std::vector<std::pair<GameObject*, int32_t>>{hit, hit}));
    // A null report must be accepted without effect.
    block->NotifyCollision(nullptr);

    // The next frame starts over.
    block->Update(0.1f);
    // The next update hurts "inside" again. "away" stays at two because it lies outside the box
    // and only its reports hurt it.
    EXPECT_EQ(inside->damage.size(), 2u);
    EXPECT_EQ(away->damage.size(), 2u);
}

// A pit reached through a full world step names itself as the source and deals 999.
TEST(DeathBlock, APitDealsTheDeadlyAmount) {
    BlockWorld world;
    DeathBlock* pit = world.Add(DeathBlock(0.0f, 0.0f, 0));
    Creature* victim = world.Add(Creature({2.0f, 2.0f, 8.0f, 8.0f}));
    world.Step(0.1f);
    ASSERT_EQ(victim->damage.size(), 1u);
    EXPECT_EQ(victim->damage[0].first, pit);
    EXPECT_EQ(victim->damage[0].second, 999);
}
