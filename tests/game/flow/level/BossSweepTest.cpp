// Every boss of the demo fought over seeds and frame times, with the hero
// at either end of its arena: the hero, immune, stands where he was put and
// hands the boss a blow every few time units once its fight has begun. No
// boss may keep one state longer than any of its moves lasts, and every
// fight ends with the boss beaten. Each case is one boss and one seed, at
// both frame times and with the hero at either end (see SweepSeeds.h).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "game/actors/bosses/BlastVezi.h"
#include "game/actors/bosses/FlamingFlamingo.h"
#include "game/actors/bosses/MoleNinja.h"
#include "game/actors/bosses/Rival.h"
#include "game/actors/bosses/ThunderDurr.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/world/GameWideState.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/game/flow/level/SweepSeeds.h"
#include "tests/support/DemoPackages.h"

using namespace tarn::test;

namespace {

// How a fight's boss is read: its state number, whether it fights, and
// whether it is beaten (the rival is never dead: he walks out beaten).
struct SweptBossReading {
    std::function<int32_t(GameObject*)> state;
    std::function<bool(GameObject*)> fighting;
    std::function<bool(GameObject*)> beaten = [](GameObject* o) { return o->IsDead(); };
};

template <typename T>
SweptBossReading ReadSweptBoss() {
    return {[](GameObject* o) { return static_cast<T*>(o)->behaviorId; },
            [](GameObject* o) { return static_cast<T*>(o)->masterBehaviorId == Boss::kPhaseFight; }};
}

// The wolf fights in one state; its attacks have their own steps.
SweptBossReading ReadSweptWolf() {
    SweptBossReading reading = ReadSweptBoss<Wolfang>();
    reading.state = [](GameObject* o) {
        auto* wolf = static_cast<Wolfang*>(o);
        return wolf->behaviorId * 100 + wolf->attackState;
    };
    return reading;
}

SweptBossReading ReadSweptRival() {
    SweptBossReading reading = ReadSweptBoss<Rival>();
    reading.beaten = [](GameObject* o) { return static_cast<Rival*>(o)->behaviorId >= Rival::kBeaten; };
    return reading;
}

struct SweptArena {
    const char* level;
    SweptBossReading boss;
    // Where the hero stands to wake the boss, and the two ends of the
    // arena he then stands at (level pixels).
    float wakeX;
    float leftX;
    float rightX;
};

struct SweepCase {
    const char* level;
    int32_t seed;
};

void PrintTo(const SweepCase& c, std::ostream* out) {
    *out << c.level << ", seed " << c.seed;
}

const SweptArena& SweptArenaOf(const std::string& level);

// The longest a boss may hold one state, in time units: longer than any
// move, wait or combo of theirs.
constexpr float kLongestState = 150.0f;
// The hero's blows: one every so many time units while the boss fights,
// from 4 to 10 by the seed, so that they find the boss in many states.
float BlowEvery(int32_t seed) {
    return 4.0f + static_cast<float>(seed % 7);
}
// A fight of twenty blows with every pause between them ends well before.
constexpr float kLongestFight = 3000.0f;

class BossSweep : public LevelTest, public testing::WithParamInterface<SweepCase> {
protected:
    // Fights the case at the frame time with the hero at one end; answers
    // what went wrong, or "" when the boss was beaten with no state held
    // too long.
    std::string Fight(const SweepCase& c, float dt, bool rightEnd);
};

std::string BossSweep::Fight(const SweepCase& c, float dt, bool rightEnd) {
    const SweptArena& arena = SweptArenaOf(c.level);
    CopyDemoLevelScript(c.level);
    GameLevel* level = OpenLevel(-1, std::string("kestrun:levels/") + c.level + ".xml");
    PastReady(level);
    Random::Seed(c.seed);
    GameObject* boss = GameWide().mainBoss;
    GenericPlayer* hero = Hero();
    if (!boss || !hero)
        return "no boss or no hero";
    hero->immune = true;
    hero->box.x = arena.wakeX;
    char where[160];
    float time = 0.0f;
    for (; !arena.boss.fighting(boss) && time < kLongestState; time += dt)
        UpdateOnly(dt);
    if (!arena.boss.fighting(boss))
        return "the fight never began";
    hero->box.x = rightEnd ? arena.rightX : arena.leftX;
    int32_t state = arena.boss.state(boss);
    float held = 0.0f;
    float sinceBlow = 0.0f;
    for (time = 0.0f; time < kLongestFight; time += dt) {
        if (arena.boss.beaten(boss) || level->finished || level->completing)
            return "";
        UpdateOnly(dt);
        const int32_t now = arena.boss.state(boss);
        held = now == state && GameWide().comboState == 0 ? held + dt : 0.0f;
        state = now;
        if (held > kLongestState) {
            std::snprintf(where, sizeof where, "state %d held from %.1f, boss at (%.2f, %.2f), health %d",
                          static_cast<int>(state), static_cast<double>(time - held),
                          static_cast<double>(boss->box.x), static_cast<double>(boss->box.y),
                          static_cast<int>(static_cast<Boss*>(boss)->health));
            return where;
        }
        sinceBlow += dt;
        if (sinceBlow >= BlowEvery(c.seed) && GameWide().comboState == 0 && arena.boss.fighting(boss)) {
            boss->NotifyDamage(hero, 1);
            sinceBlow = 0.0f;
        }
    }
    std::snprintf(where, sizeof where, "not beaten after %.0f units, state %d, health %d",
                  static_cast<double>(kLongestFight), static_cast<int>(state),
                  static_cast<int>(static_cast<Boss*>(boss)->health));
    return where;
}

const SweptArena& SweptArenaOf(const std::string& level) {
    static const std::vector<SweptArena> arenas = {
        {"demo", ReadSweptBoss<MoleNinja>(), 560.0f, 484.0f, 604.0f},
        {"fire", ReadSweptBoss<FlamingFlamingo>(), 250.0f, 180.0f, 352.0f},
        {"wolfang", ReadSweptWolf(), 40.0f, 20.0f, 160.0f},
        {"blastvezi", ReadSweptBoss<BlastVezi>(), 600.0f, 432.0f, 920.0f},
        {"thunder", ReadSweptBoss<ThunderDurr>(), 420.0f, 330.0f, 510.0f},
        {"rival", ReadSweptRival(), 176.0f, 114.0f, 262.0f},
    };
    for (const SweptArena& a : arenas)
        if (level == a.level)
            return a;
    static const SweptArena none{};
    return none;
}

std::vector<SweepCase> SweepCases() {
    const std::vector<SweepCase> table = {
        {"demo", 1}, {"fire", 1}, {"wolfang", 1}, {"blastvezi", 1}, {"thunder", 1}, {"rival", 1},
    };
    std::vector<SweepCase> cases;
    for (const SweepCase& c : table)
        for (int32_t seed : SweepSeeds({c.seed}))
            cases.push_back({c.level, seed});
    return cases;
}

}  // namespace

TEST_P(BossSweep, KeepsFightingUntilItIsBeaten) {
    const SweepCase& c = GetParam();
    for (float dt : {0.16f, 0.2f}) {
        for (bool rightEnd : {false, true}) {
            EXPECT_EQ(Fight(c, dt, rightEnd), "") << "dt " << dt << ", hero at the " << (rightEnd ? "right" : "left")
                                                  << " end";
            if (GenericState* top = Game::GetCurrentState()) {
                top->finished = true;
                StepUntilClosed(top);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossSweep, testing::ValuesIn(SweepCases()),
                         [](const testing::TestParamInfo<SweepCase>& info) {
                             return std::string(info.param.level) + "_seed" + std::to_string(info.param.seed);
                         });
