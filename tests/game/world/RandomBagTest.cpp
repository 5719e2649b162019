// Random bags: alternation, runs that are permutations, balance, copies,
// repeatable picks under a seed, and bags too small to alternate.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/util/Random.h"
#include "game/world/RandomBag.h"

namespace {
// Calls Pick count times in order and returns the results. Each call advances the bag and draws
// from the process-wide Random state, so the caller's seed decides the sequence.
std::vector<int32_t> Picks(RandomBag& bag, int count) {
    std::vector<int32_t> picks;
    for (int i = 0; i < count; ++i)
        picks.push_back(bag.Pick());
    return picks;
}
}  // namespace

TEST(RandomBag, TwoOptionsAlternate) {
    // With two options, the no-repeat rule alone forces strict alternation, so this must hold for
    // every seed tried.
    for (int32_t seed : {1, 2, 3, 77}) {
        Random::Seed(seed);
        RandomBag bag(2);
        const std::vector<int32_t> picks = Picks(bag, 20);
        for (size_t i = 1; i < picks.size(); ++i)
            EXPECT_NE(picks[i], picks[i - 1]) << "seed " << seed << " pick " << i;
    }
}

TEST(RandomBag, RunsOfThreeArePermutationsThatNeverRepeatAcrossTheSeam) {
    Random::Seed(5);
    RandomBag bag(3);
    const std::vector<int32_t> picks = Picks(bag, 60);
    // Each block of three picks (0 to 2, 3 to 5, and so on) must hold each option once. 60 picks
    // make exactly 20 complete blocks.
    for (size_t run = 0; run < picks.size(); run += 3) {
        const std::set<int32_t> options(picks.begin() + run, picks.begin() + run + 3);
        EXPECT_EQ(options, (std::set<int32_t>{0, 1, 2})) << "run at " << run;
        if (run > 0) {
            // The seam check: a new block never starts with the option that ended the block before
            // it.
            EXPECT_NE(picks[run], picks[run - 1]);
        }
    }
}

TEST(RandomBag, EveryPrefixStaysBalanced) {
    for (int32_t n : {2, 3, 4, 5}) {
        Random::Seed(11 * n);
        RandomBag bag(n);
        std::vector<int32_t> counts(n, 0);
        int32_t previous = -1;
        for (int i = 0; i < 200; ++i) {
            const int32_t pick = bag.Pick();
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, n);
            EXPECT_NE(pick, previous);
            previous = pick;
            counts[pick] += 1;
            // After every pick, the most-used and least-used options differ by at most one. For
            // example, with n = 3, after four picks the counts can only be some order of {2, 1,
            // 1}.
            const auto [low, high] = std::minmax_element(counts.begin(), counts.end());
            EXPECT_LE(*high - *low, 1) << "n " << n << " pick " << i;
        }
        // uses holds one entry per option, and previous records the last option returned.
        EXPECT_EQ(bag.uses.size(), static_cast<size_t>(n));
        EXPECT_EQ(bag.previous, previous);
    }
}

TEST(RandomBag, ACopyContinuesTheBalanceOnItsOwn) {
    Random::Seed(9);
    RandomBag bag(4);
    Picks(bag, 6);
    // Six picks over four options finish round one and use two options of round two. The copy
    // starts with the same counts and previous, and then moves on independently of the original.
    RandomBag copy = bag;
    EXPECT_EQ(copy.uses, bag.uses);
    EXPECT_EQ(copy.previous, bag.previous);
    // The next two picks complete the second round in both.
    const std::vector<int32_t> fromCopy = Picks(copy, 2);
    for (const auto& [option, count] : copy.uses)
        EXPECT_EQ(count, 2) << option;
    // The copy began with the original's previous, so its first pick cannot repeat it.
    EXPECT_NE(fromCopy[0], bag.previous);
    // The original did not move.
    int32_t total = 0;
    for (const auto& [option, count] : bag.uses)
        total += count;
    EXPECT_EQ(total, 6);
}

TEST(RandomBag, TheSameSeedGivesTheSamePicks) {
    Random::Seed(1234);
    RandomBag first(5);
    const std::vector<int32_t> a = Picks(first, 40);
    Random::Seed(1234);
    RandomBag second(5);
    // Picks depend only on the Random seed. Reseeding with 1234 reproduces all 40 picks, and 4321
    // gives a different sequence.
    EXPECT_EQ(Picks(second, 40), a);
    Random::Seed(4321);
    RandomBag third(5);
    EXPECT_NE(Picks(third, 40), a);
}

TEST(RandomBag, BagsTooSmallToAlternateAnswerWhatTheyHave) {
    RandomBag one(1);
    // A single option has to repeat and is still counted each time. Zero or a negative count gives
    // -1 and adds no entries to uses.
    EXPECT_EQ(Picks(one, 3), (std::vector<int32_t>{0, 0, 0}));
    EXPECT_EQ(one.uses.at(0), 3);
    RandomBag none(0);
    EXPECT_EQ(none.Pick(), -1);
    EXPECT_TRUE(none.uses.empty());
    RandomBag negative(-2);
    EXPECT_EQ(negative.Pick(), -1);
}
