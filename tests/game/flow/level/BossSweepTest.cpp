// Every boss of the demo fought over seeds and frame times, with the hero
// at either end of its arena: the hero, immune, stands where he was put and
// hands the boss a blow every few time units once its fight has begun. No
// boss may keep one state longer than any of its moves lasts, and every
// fight ends with the boss beaten. Each case is one boss and one seed, at
// both frame times and with the hero at either end (see SweepSeeds.h).
// The scripted level's boss is not among them: it is written in its
// level's script, which needs the game's script calls that these levels
// run without, and it draws no random number, so no seed would steer it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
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
#include "game/actors/bosses/TitanBot.h"
#include "game/actors/bosses/Wolfang.h"
#include "game/actors/monsters/blobs/Blobbest.h"
#include "game/world/ActorMakers.h"
#include "game/world/GameWideState.h"
#include "objects/collision/RectGeometry.h"
#include "objects/pool/StateObjects.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/game/flow/level/SweepSeeds.h"
#include "tests/support/DemoPackages.h"

using namespace tarn::test;

namespace {

// How a fight's boss is found and read: its state number, whether it
// fights, whether it is beaten (the rival is never dead: he walks out
// beaten), its health for the report, and the hero's blow at it.
struct SweptBossReading {
    // False for an enemy fought as a boss: its level has no boss of its
    // own, and the level's script turns the level's boss checks off (here,
    // without the game's script calls, the sweep does), or the level would
    // end for want of a boss.
    bool levelsBoss = true;
    std::function<GameObject*()> find = [] { return GameWide().mainBoss; };
    std::function<int32_t(GameObject*)> state;
    std::function<bool(GameObject*)> fighting;
    std::function<bool(GameObject*)> beaten = [](GameObject* o) { return o->IsDead(); };
    std::function<int32_t(GameObject*)> health;
    std::function<void(GameObject*, GenericPlayer*)> blow = [](GameObject* o, GenericPlayer* hero) {
        o->NotifyDamage(hero, 1);
    };
};

template <typename T>
SweptBossReading ReadSweptBoss() {
    SweptBossReading reading;
    reading.state = [](GameObject* o) { return static_cast<T*>(o)->behaviorId; };
    reading.fighting = [](GameObject* o) { return static_cast<T*>(o)->masterBehaviorId == Boss::kPhaseFight; };
    reading.health = [](GameObject* o) { return static_cast<T*>(o)->health; };
    return reading;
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

// The live object of the class in the running level's creature pools, or
// null.
template <typename T>
T* LiveCreature() {
    StateObjects* objects = CurrentObjects();
    if (!objects)
        return nullptr;
    const ObjectList creatures = objects->poolManager.GetObjects(GameWide().creaturePoolId);
    for (int32_t i = 0; i < creatures.count; ++i)
        if (auto* found = dynamic_cast<T*>(creatures.objects[i]); found && !found->IsDead())
            return found;
    return nullptr;
}

// The titan is an enemy, not the level's boss: its level's script makes it
// at (520, 50) into the level's pools, as made here. Only the sword on the
// weak spot of its face hurts it, and the hero reaches its face from the
// stair's top while it holds still between two attacks: so the sweep
// strikes only then, with the hero's slash put on the weak spot and taken
// by the titan's own check. Its five points thus last through several of
// its picks of attacks, the hero standing at an end of the floor for the
// ones that aim at him.
SweptBossReading ReadSweptTitan() {
    SweptBossReading reading;
    reading.levelsBoss = false;
    reading.find = []() -> GameObject* {
        if (TitanBot* titan = LiveCreature<TitanBot>())
            return titan;
        return MakeInCurrentState(TitanBot(520.0f, 50.0f));
    };
    reading.state = [](GameObject* o) { return static_cast<TitanBot*>(o)->phase; };
    reading.fighting = [](GameObject* o) {
        const int32_t phase = static_cast<TitanBot*>(o)->phase;
        return phase != TitanBot::kWalkIn && phase != TitanBot::kDying;
    };
    reading.health = [](GameObject* o) { return static_cast<TitanBot*>(o)->health; };
    reading.blow = [](GameObject* o, GenericPlayer* hero) {
        auto* titan = static_cast<TitanBot*>(o);
        if (titan->phase != TitanBot::kChoose)
            return;
        hero->SetSlash(titan->WeakSpot());
        titan->NotifyDamage(hero, 1);
    };
    return reading;
}

// The Blobbest is an enemy the map spawns; its fight begins once its
// arena closed and its roar let the hero go. One blow kills it: the sword
// on the big head it spits when it dives, or on its body in the one frame
// open to hits. The head bounces from wall to wall past either end of the
// arena, and a hero who struck it would end nearly every fight in its
// first dive, before any draw of the fight had steered it; so the hero,
// who stays at his end, lets the head by and strikes the body when it
// comes up within his sword's reach there (his slashes to either side,
// standing or just off the ground).
GenericRect<float> SwordReach(const GenericPlayer* hero) {
    return {hero->box.x - 19.0f, hero->box.y - 16.0f, 47.0f, 36.0f};
}

SweptBossReading ReadSweptBlobbest() {
    SweptBossReading reading;
    reading.levelsBoss = false;
    reading.find = []() -> GameObject* { return LiveCreature<Blobbest>(); };
    // Diving, it keeps the state it will gather in: hidden is a state too.
    reading.state = [](GameObject* o) {
        auto* blob = static_cast<Blobbest*>(o);
        return blob->todo * 10 + (blob->hidden ? 1 : 0);
    };
    reading.fighting = [](GameObject* o) {
        auto* blob = static_cast<Blobbest*>(o);
        return blob->arenaClosed && !blob->firstCycle && blob->todo != Blobbest::kRoar;
    };
    reading.health = [](GameObject* o) { return static_cast<Blobbest*>(o)->health; };
    reading.blow = [](GameObject* o, GenericPlayer* hero) {
        auto* blob = static_cast<Blobbest*>(o);
        if (!blob->hidden && RectsOverlap(blob->box, SwordReach(hero)))
            blob->NotifyDamage(hero, 1);
    };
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
// A fight of twenty blows with every pause between them ends well before,
// and so does the Blobbest's, whose hero waits for it to come up within
// his reach (the longest of 1200 took 2750).
constexpr float kLongestFight = 6000.0f;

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
    // The Blobbest and some of the rival's leaps draw from the C library's
    // generator, which the program never seeds: the seed steers it too.
    Random::Seed(c.seed);
    std::srand(static_cast<unsigned>(c.seed));
    GenericPlayer* hero = Hero();
    if (!hero)
        return "no hero";
    hero->immune = true;
    hero->box.x = arena.wakeX;
    if (!arena.boss.levelsBoss)
        GameWide().bossChecks = false;
    char where[160];
    float time = 0.0f;
    GameObject* boss = arena.boss.find();
    for (; !(boss && arena.boss.fighting(boss)) && time < kLongestState; time += dt) {
        UpdateOnly(dt);
        boss = boss ? boss : arena.boss.find();
    }
    if (!boss)
        return "no boss";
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
                          static_cast<int>(arena.boss.health(boss)));
            return where;
        }
        sinceBlow += dt;
        if (sinceBlow >= BlowEvery(c.seed) && GameWide().comboState == 0 && arena.boss.fighting(boss)) {
            arena.boss.blow(boss, hero);
            sinceBlow = 0.0f;
        }
    }
    std::snprintf(where, sizeof where, "not beaten after %.0f units, state %d, health %d",
                  static_cast<double>(kLongestFight), static_cast<int>(state),
                  static_cast<int>(arena.boss.health(boss)));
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
        // The titan's floor runs between walls at 16 and 624; it stands at
        // 480 to 518, the far end behind it under the stair up its back.
        {"titan", ReadSweptTitan(), 48.0f, 20.0f, 608.0f},
        // The Blobbest's walls stand at 5696 and 5872 and the hero closes
        // its arena at 5728. In a fresh level creatures update only from 96
        // pixels left to 128 right of the hero's middle, and a Blobbest or
        // a blob of its beyond waits for him: its ends are the farthest
        // places where the hero keeps the whole arena in play, 5736 and
        // 5820 (it comes up as far right as 5864).
        {"blobs", ReadSweptBlobbest(), 5760.0f, 5736.0f, 5820.0f},
    };
    for (const SweptArena& a : arenas)
        if (level == a.level)
            return a;
    static const SweptArena none{};
    return none;
}

std::vector<SweepCase> SweepCases() {
    struct Seeds {
        const char* level;
        std::vector<int32_t> seeds;
    };
    const std::vector<Seeds> table = {
        {"demo", {1}}, {"fire", {1}}, {"wolfang", {1}}, {"blastvezi", {1}}, {"thunder", {1}}, {"rival", {1}},
        // In 1 and 6 the Blobbest comes up against its arena's walls (as
        // far right as 5860.6): a hero standing farther out than the
        // arena's ends here leaves it, or its blobs, out of play.
        {"titan", {1}}, {"blobs", {1, 6}},
    };
    std::vector<SweepCase> cases;
    for (const Seeds& s : table)
        for (int32_t seed : SweepSeeds(s.seeds))
            cases.push_back({s.level, seed});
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
