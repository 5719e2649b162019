// The rival's special move leaps at ±9 and lands where it falls; his duel
// opens once he stands at his floor again. From any place of his arena,
// at a frame time of 0.16 and at the cap of 0.2, a blow to 10 and then to
// 5 opens his duel. (A fall whose contact lay past the clip's last probe
// once held him a few pixels over his floor for good, short of that
// landing; the seeds are ones whose leaps ended so.)
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "game/actors/bosses/Rival.h"
#include "game/world/GameWideState.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/game/flow/level/SweepSeeds.h"
#include "tests/support/DemoPackages.h"

using namespace tarn::test;

namespace {

struct SpecialCase {
    int32_t seed;
    float dt;
};

void PrintTo(const SpecialCase& c, std::ostream* out) {
    *out << "seed " << c.seed << ", dt " << c.dt;
}

class RivalSpecialMove : public LevelTest, public testing::WithParamInterface<SpecialCase> {
protected:
    // What went wrong with the hero at x, or "".
    std::string Fight(int32_t seed, float dt, float heroX);
};

std::string RivalSpecialMove::Fight(int32_t seed, float dt, float heroX) {
    GameLevel* level = OpenLevel(-1, "kestrun:levels/rival.xml");
    PastReady(level);
    auto* boss = dynamic_cast<Rival*>(GameWide().mainBoss);
    if (!boss || !Hero())
        return "no rival or no hero";
    for (int frames = 0; boss->masterBehaviorId != Boss::kPhaseFight && frames < 2000; ++frames)
        UpdateOnly(dt);
    std::string trouble = boss->masterBehaviorId == Boss::kPhaseFight ? "" : "his fight never began";
    Random::Seed(seed);
    Hero()->immune = true;
    Hero()->box.x = heroX;
    // A while of the fight first, so that the blow finds him anywhere.
    for (int frames = 0; frames < seed % 40; ++frames)
        UpdateOnly(dt);
    for (int32_t blow : {10, 5}) {
        if (!trouble.empty())
            break;
        boss->NotifyDamage(Hero(), blow);
        int frames = 0;
        while (GameWide().comboState == 0 && frames < 2000) {
            UpdateOnly(dt);
            ++frames;
        }
        if (boss->behaviorId != Rival::kInDuel) {
            char where[120];
            std::snprintf(where, sizeof where, "no duel at %d: state %d at (%.2f, %.2f)", static_cast<int>(blow),
                          static_cast<int>(boss->behaviorId), static_cast<double>(boss->box.x),
                          static_cast<double>(boss->box.y));
            trouble = where;
        }
        // The duel runs out on its own: no key is pressed.
        while (GameWide().comboState != 0 && frames < 4000) {
            UpdateOnly(dt);
            ++frames;
        }
    }
    level->finished = true;
    if (!StepUntilClosed(level))
        trouble += " (the level did not close)";
    return trouble;
}

std::vector<SpecialCase> SpecialCases() {
    std::vector<SpecialCase> cases;
    for (int32_t seed : SweepSeeds({39, 63, 113}))
        for (float dt : {0.16f, 0.2f})
            cases.push_back({seed, dt});
    return cases;
}

}  // namespace

TEST_P(RivalSpecialMove, OpensHisDuelFromEveryPlaceOfHisArena) {
    const SpecialCase& c = GetParam();
    CopyDemoLevelScript("rival");
    // His arena runs from 112 to 256 between walls at 112 and 272.
    for (float heroX = 114.0f; heroX <= 262.0f; heroX += 16.0f)
        EXPECT_EQ(Fight(c.seed, c.dt, heroX), "") << "hero at " << heroX;
}

INSTANTIATE_TEST_SUITE_P(SeedsAndFrameTimes, RivalSpecialMove, testing::ValuesIn(SpecialCases()),
                         [](const testing::TestParamInfo<SpecialCase>& info) {
                             return "seed" + std::to_string(info.param.seed) + "_dt" +
                                    std::to_string(static_cast<int>(info.param.dt * 100.0f + 0.5f));
                         });
