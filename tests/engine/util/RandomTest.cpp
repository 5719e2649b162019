// The process's random generator: MT19937 and its one ranged method.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/ConfigManager.h"
#include "engine/util/Random.h"
#include "tests/support/EngineHarness.h"

TEST(Random, DefaultSeedGivesThePublishedSequence) {
    // The first outputs of MT19937 seeded with 5489.
    const uint32_t expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (uint32_t value : expected)
        EXPECT_EQ(Random::Draw(), value);
    // The published check value: the 10000th output.
    Random::Seed(5489);
    for (int i = 1; i < 10000; ++i)
        Random::Draw();
    EXPECT_EQ(Random::Draw(), 4123659995u);
}

TEST(Random, RangedIntegersFromKnownDraws) {
    Random::Seed(5489);
    // 3499211612 % 6 = 2, 581869302 % 100 = 2, 3890346734 % 2 = 0 and
    // 3586334585 % 7 = 1: one draw each, none rejected.
    EXPECT_EQ(Random::Int(1, 6), 3);
    EXPECT_EQ(Random::Int(0, 99), 2);
    EXPECT_EQ(Random::Int(0, 1), 0);
    EXPECT_EQ(Random::Int(-3, 3), -2);
}

TEST(Random, RangeEdgeCases) {
    std::mt19937 reference;  // the same default seed, drawn alongside
    struct Case {
        int32_t a, b;
        int draws;  // how many outputs the call consumes
    };
    const Case cases[] = {
        {5, 5, 0},                   // a = b draws nothing
        {-7, -7, 0},
        {0, 1, 1},                   // powers of two never reject
        {0, 3, 1},
        {10, 17, 1},
        {INT32_MIN, INT32_MAX, 1},   // the full range: one draw, offset by a
        {0, 2, 1},
    };
    for (const Case& c : cases) {
        const int32_t value = Random::Int(c.a, c.b);
        uint32_t draw = 0;
        for (int i = 0; i < c.draws; ++i)
            draw = reference();
        const uint32_t range = static_cast<uint32_t>(c.b) - static_cast<uint32_t>(c.a);
        const uint32_t expected = c.draws == 0 ? static_cast<uint32_t>(c.a)
                                  : range == UINT32_MAX ? static_cast<uint32_t>(c.a) + draw
                                                        : static_cast<uint32_t>(c.a) + draw % (range + 1);
        EXPECT_EQ(static_cast<uint32_t>(value), expected) << c.a << ".." << c.b;
    }
    // Both generators consumed the same number of draws.
    EXPECT_EQ(Random::Draw(), reference());
}

TEST(Random, OnlyTheIncompleteLastBlockIsRejected) {
    Random::Seed(7);
    std::mt19937 reference(7);
    // n = 3: the one rejected output is 4294967295.
    for (int i = 0; i < 2000; ++i) {
        uint32_t draw = reference();
        while (draw == UINT32_MAX)
            draw = reference();
        ASSERT_EQ(Random::Int(0, 2), static_cast<int32_t>(draw % 3)) << i;
    }
    // n = 3 * 2^30 fits once into 2^32 - 1: every draw at or above n is
    // thrown away (about one in four), and the next one is taken.
    const uint32_t n = 3221225472u;  // the range INT32_MIN .. 1073741823
    int rejected = 0;
    for (int i = 0; i < 2000; ++i) {
        uint32_t draw = reference();
        while (draw >= n) {
            ++rejected;
            draw = reference();
        }
        ASSERT_EQ(Random::Int(INT32_MIN, 1073741823),
                  static_cast<int32_t>(static_cast<uint32_t>(INT32_MIN) + draw))
            << i;
    }
    EXPECT_GT(rejected, 300);
    EXPECT_EQ(Random::Draw(), reference());
}

TEST(Random, ReseedingRepeatsTheSequence) {
    Random::Seed(1234);
    std::vector<int32_t> first;
    for (int i = 0; i < 50; ++i)
        first.push_back(Random::Int(-1000, 1000));
    Random::Seed(1234);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Int(-1000, 1000), first[static_cast<size_t>(i)]);
    // A default-made generator and one seeded with 5489 agree.
    Random::Seed(5489);
    std::mt19937 fresh;
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Draw(), fresh());
}

TEST(Random, StartUpSeedsFromTheDashSArgument) {
    for (const char* arg : {"kestrun", "-s", "1234", "-s", "99"})
        ConfigManager::GetInstance().AddArg(arg);
    tarn::test::EngineHarness engine(0);
    std::mt19937 reference(1234);
    EXPECT_EQ(Random::Draw(), reference());
}
