// The bear boss: waking and walling the arena in, the drop and the fill,
// the fixed order of ground attacks, flights and the special with the
// steps of each, its immunity in flight, the salvo's headings, the
// alternating passes and the stun.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/world/ActorMakers.h"
#include "tests/game/actors/bosses/WolfBearArenas.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// One frame's time step; the expected timings below count frames of this length.
constexpr float kDt = 0.1f;
// The map position; the box is 5 right and 12 up of it, standing on the
// floor.
constexpr float kBearMapX = 300.0f;
constexpr float kBearMapY = BearArena::kFloorY - 16.0f;
// Box position: 5 right and 12 up of the map position, so kBoxX is 305 for a map x of 300.
constexpr float kBoxX = kBearMapX + 5.0f;
constexpr float kBoxY = kBearMapY - 12.0f;

// Missiles fired through the makers' hook, recorded.
std::vector<MissileLaunch>& Launches() {
    // A function-local static, so the capture-less hook lambda can reach the record.
    static std::vector<MissileLaunch> launches;
    return launches;
}

// Empties the record and installs the hook; the hook returns nullptr, so each launch is recorded
// but no missile object is made.
void RecordMissiles() {
    Launches().clear();
    GetActorMakers().missile = [](const MissileLaunch& launch) -> GameObject* {
        Launches().push_back(launch);
        return nullptr;
    };
}

// Puts the hero at x 260, left of the box at 305, within the waking range, then updates the bear
// alone until it stands idle; after 2000 updates it returns anyway, and callers assert the state.
BlastVezi* FightingBear(BearArena& arena) {
    arena.Hero({260.0f, BearArena::kFloorY - 16.0f, 8.0f, 16.0f});
    BlastVezi* bear = arena.Add(BlastVezi(kBearMapX, kBearMapY));
    for (int i = 0; i < 2000 && bear->behaviorId != BlastVezi::kIdle; ++i)
        bear->Update(kDt);
    return bear;
}

}  // namespace

TEST(BlastVezi, WakesForAHeroNearItsLeftEndAndWallsTheArenaIn) {
    struct Case {
        const char* what;
        float x, y;  // the hero's position
        bool wakes;
    };
    // The waking mark: 305 - 53 = 252; a hero at 252 wakes it, one at 251 doesn't, and the wall is
    // built at 252 - 176 = 76.
    const int32_t t = static_cast<int32_t>(kBoxX - 53.0f);
    // Vertically, a hero 31.9 below the box top still wakes it and 32 below does not; far right
    // and high above both wake it.
    const Case cases[] = {
        {"at the mark", static_cast<float>(t), kBoxY, true},
        {"a pixel short", static_cast<float>(t) - 1.0f, kBoxY, false},
        {"far right", kBoxX + 300.0f, kBoxY, true},
        {"just above its feet", kBoxX, kBoxY + 31.9f, true},
        {"32 below its top", kBoxX, kBoxY + 32.0f, false},
        {"high above", kBoxX, kBoxY - 300.0f, true},
    };
    BearArena arena;
    Creature* hero = arena.Hero({0.0f, 0.0f, 8.0f, 16.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlastVezi* bear = arena.Add(BlastVezi(kBearMapX, kBearMapY));
        EXPECT_EQ(bear->box.x, kBoxX);
        EXPECT_EQ(bear->box.y, kBoxY);
        hero->box.x = c.x;
        hero->box.y = c.y;
        // Counted before the update, so only the blocks this wake adds are checked.
        const size_t blocksBefore = arena.Fresh<CollisionBlock>().size();
        std::string said;
        {
            // The capture is scoped to the one update, so it holds only what waking logs.
            LogCapture log;
            bear->Update(kDt);
            said = log.Take();
        }
        EXPECT_EQ(bear->behaviorId, c.wakes ? BlastVezi::kDropping : BlastVezi::kWaiting);
        EXPECT_EQ(said.find("Activated blast vezi\n") != std::string::npos, c.wakes);
        const std::vector<CollisionBlock*> blocks = arena.Fresh<CollisionBlock>();
        // Waking adds exactly eleven blocks; staying asleep adds none.
        ASSERT_EQ(blocks.size(), blocksBefore + (c.wakes ? 11u : 0u));
        if (c.wakes) {
            EXPECT_EQ(GameWide().activeBoss, bear);
            // A wall of eleven blocks at the arena's far end.
            for (size_t i = blocksBefore; i < blocks.size(); ++i) {
                EXPECT_EQ(blocks[i]->box.x, static_cast<float>(t - 176));
                // The eleven are stacked 16 apart from 128 above the box top down to 32 above it.
                EXPECT_EQ(blocks[i]->box.y, kBoxY - 128.0f + 16.0f * static_cast<float>(i - blocksBefore));
                EXPECT_TRUE(blocks[i]->solid);
            }
            // The wall, the bear and the active boss are cleared and the pool rebuilt, so each
            // case starts with a sleeping bear and no wall.
            for (size_t i = blocksBefore; i < blocks.size(); ++i)
                blocks[i]->Kill();
        }
        bear->Kill();
        arena.state->poolManager.RebuildObjectList();
        GameWide().activeBoss = nullptr;
    }
}

TEST(BlastVezi, DropsInAndFillsItsHealthInAFixedRhythm) {
    BearArena arena;
    arena.Hero({260.0f, BearArena::kFloorY - 16.0f, 8.0f, 16.0f});
    BlastVezi* bear = arena.Add(BlastVezi(kBearMapX, kBearMapY));
    bear->Update(kDt);
    ASSERT_EQ(bear->behaviorId, BlastVezi::kDropping);
    int frames = 0;
    while (bear->behaviorId == BlastVezi::kDropping && frames++ < 1000)
        bear->Update(kDt);
    // 128 at 8 per time unit.
    EXPECT_NEAR(frames * kDt, 16.0f, 0.15f);
    EXPECT_EQ(bear->entryOffset, 0.0f);
    // A hit taken before the fill leaves health at 1, the fill's start.
    bear->NotifyDamage(nullptr, 1);
    EXPECT_EQ(bear->health, 1);
    std::vector<int> steps;
    for (int frame = 0; frame < 1000 && bear->behaviorId == BlastVezi::kFilling; ++frame) {
        const int32_t before = bear->health;
        bear->Update(kDt);
        if (bear->health != before)
            steps.push_back(frame);
    }
    // Nineteen rises take health from 1 to 20, each 1.4 units (14 frames) after the last, measured
    // from the first rise.
    ASSERT_EQ(steps.size(), 19u);
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_NEAR(static_cast<float>(steps[i] - steps[0]) * kDt, 1.4f * static_cast<float>(i), kDt + 1e-3f);
    EXPECT_EQ(bear->health, 20);
    EXPECT_EQ(bear->behaviorId, BlastVezi::kIdle);
    EXPECT_EQ(bear->masterBehaviorId, BlastVezi::kIdle);
}

// Ten attacks with a fixed seed: ground, flight, ground, flight, special,
// and again; each runs its steps in order, every flight turns the bear
// round, and in flight and in the slide no hit lands.
TEST(BlastVezi, AttacksInAFixedOrderOfFamiliesAndCannotBeHurtInFlight) {
    BearArena arena;
    RecordMissiles();
    BlastVezi* bear = FightingBear(arena);
    ASSERT_EQ(bear->behaviorId, BlastVezi::kIdle);
    std::vector<std::vector<int32_t>> attacks;
    std::vector<int32_t> flipsBefore;
    std::vector<int32_t> flipsAfter;
    int refused = 0;
    // The loop runs until an eleventh attack begins, so the tenth is known to be complete.
    for (int frame = 0; frame < 200000 && attacks.size() <= 10; ++frame) {
        const int32_t before = bear->behaviorId;
        arena.Step(1, kDt);  // the bear and its shots
        // A change out of idle opens a new attack and notes the facing; each state entered, the
        // closing idle included, is appended.
        if (bear->behaviorId != before) {
            if (before == BlastVezi::kIdle) {
                attacks.emplace_back();
                flipsBefore.push_back(bear->flip);
            }
            if (bear->behaviorId == BlastVezi::kIdle)
                flipsAfter.push_back(bear->flip);
            attacks.back().push_back(bear->behaviorId);
        }
        // While immune, each frame a hit of 1 is tried and must leave health unchanged.
        if (bear->Immune()) {
            const int32_t health = bear->health;
            bear->NotifyDamage(nullptr, 1);
            ASSERT_EQ(bear->health, health);
            ++refused;
        }
    }
    ASSERT_GT(attacks.size(), 10u);
    EXPECT_GT(refused, 0);
    // The expected state runs of each ground attack and of the special.
    const std::vector<int32_t> salvo = {25, 26, 27, 3};
    const std::vector<int32_t> volleys = {31, 32, 33, 3};
    const std::vector<int32_t> laser = {36, 37, 39, 3};
    const std::vector<int32_t> special = {42, 43, 41, 44, 45, 53, 54, 55, 56, 59, 62, 63, 64, 3};
    std::set<int32_t> kinds;
    for (size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        const std::vector<int32_t>& a = attacks[i];
        // For attacks starting with the hop, the fourth state names the pass; otherwise the first
        // state names the attack.
        kinds.insert(a.size() > 3 && a[0] == BlastVezi::kHop ? a[3] : a[0]);
        // Index mod 5 follows the fixed pattern: ground, flight, ground, flight, special.
        switch (i % 5) {
        case 0:
        case 2:
            EXPECT_TRUE(a == salvo || a == volleys || a == laser) << ::testing::PrintToString(a);
            EXPECT_EQ(flipsAfter[i], flipsBefore[i]);
            break;
        case 1:
        case 3: {
            ASSERT_EQ(a.size(), 7u) << ::testing::PrintToString(a);
            const std::vector<int32_t> head = {41, 44, 45};
            EXPECT_EQ(std::vector<int32_t>(a.begin(), a.begin() + 3), head);
            EXPECT_TRUE((a[3] == 47 && a[4] == 48) || (a[3] == 49 && a[4] == 50) || (a[3] == 51 && a[4] == 52));
            EXPECT_EQ(a[5], BlastVezi::kFlightReturn);
            EXPECT_EQ(a[6], BlastVezi::kIdle);
            // Each pass lands on the far side, turned round.
            EXPECT_NE(flipsAfter[i], flipsBefore[i]);
            break;
        }
        default:
            EXPECT_EQ(a, special);
            break;
        }
    }
    // With this seed each ground attack, each pass and the special show.
    EXPECT_EQ(kinds.size(), 7u);
    // It stays within its arena (and its wall) when it stands.
    EXPECT_GE(bear->box.x, bear->home.x - 176.0f - 0.01f);
    EXPECT_LE(bear->box.x, bear->home.x + 0.01f);
}

TEST(BlastVezi, TheSalvoFiresThreeMissilesFanningUpwards) {
    BearArena arena;
    BlastVezi* bear = FightingBear(arena);
    for (const int32_t flip : {1, 0}) {
        SCOPED_TRACE(flip);
        RecordMissiles();
        bear->flip = flip;
        bear->behaviorId = BlastVezi::kSalvo;
        for (int frame = 0; frame < 2000 && bear->behaviorId != BlastVezi::kIdle; ++frame)
            bear->Update(kDt);
        ASSERT_EQ(Launches().size(), 3u);
        const float side = flip == 1 ? 1.0f : -1.0f;
        // The third missile keeps the base heading; the first two turn 0.3925 and 1.0466667 from
        // it toward the side given by flip.
        const float headings[] = {4.71f + side * 0.3925f, 4.71f + side * 1.0466667f, 4.71f};
        const float homing[] = {15.0f, 20.0f, 15.0f};
        for (size_t i = 0; i < 3; ++i) {
            const MissileLaunch& m = Launches()[i];
            EXPECT_FLOAT_EQ(m.angle, headings[i]) << i;
            EXPECT_EQ(m.homingTime, homing[i]) << i;
            EXPECT_EQ(m.launcher, bear);
            EXPECT_EQ(m.target, GameWide().currentPlayer);
            EXPECT_EQ(m.turnRate, 29.0f);
            EXPECT_EQ(m.speed, 9.0f);
            EXPECT_EQ(m.delay, 5.0f);
            EXPECT_TRUE(m.throughBlocks);
            EXPECT_FALSE(m.large);
            // Facing with flip 1 the missiles start 10 right of the box's left edge, otherwise on
            // it.
            EXPECT_EQ(m.at.x, flip == 1 ? bear->box.x + 10.0f : bear->box.x);
        }
    }
}

TEST(BlastVezi, TheStunEndsAfterThreeHitsAndAComboKeepsTheState) {
    BearArena arena;
    BlastVezi* bear = FightingBear(arena);
    // With attackCount at 4, updates alone lead to the stunned state within the cap.
    bear->attackCount = 4;
    for (int frame = 0; frame < 20000 && bear->behaviorId != BlastVezi::kStunned; ++frame)
        bear->Update(kDt);
    ASSERT_EQ(bear->behaviorId, BlastVezi::kStunned);
    EXPECT_TRUE(bear->canCombo);
    EXPECT_EQ(bear->timer, 20.0f);
    // The combo's final stage changes its look, not its state.
    GameWide().comboState = 7;
    bear->Update(kDt);
    EXPECT_EQ(bear->behaviorId, BlastVezi::kStunned);
    EXPECT_EQ(bear->row, 13);
    EXPECT_EQ(bear->timer, 5.0f);
    GameWide().comboState = 0;
    const int32_t health = bear->health;
    // Three hits each take 1 health and bring the timer to 0; the next update leaves the stun for
    // state 63 and drops canCombo.
    for (int hit = 0; hit < 3; ++hit)
        bear->NotifyDamage(nullptr, 1);
    EXPECT_EQ(bear->health, health - 3);
    EXPECT_EQ(bear->timer, 0.0f);
    bear->Update(kDt);
    EXPECT_EQ(bear->behaviorId, 63);
    EXPECT_FALSE(bear->canCombo);
}

TEST(BlastVezi, BreaksIntoThreePieces) {
    BearArena arena;
    BlastVezi* bear = FightingBear(arena);
    // A hit of 9999 is ignored outright, while one of exactly 20 kills it, sets the flash to 1 and
    // leaves three HalfDead pieces.
    bear->NotifyDamage(nullptr, 9999);
    EXPECT_EQ(bear->health, 20);
    bear->NotifyDamage(nullptr, 20);
    EXPECT_TRUE(bear->IsDead());
    EXPECT_EQ(bear->flashTimer, 1.0f);
    EXPECT_EQ(arena.Fresh<HalfDead>().size(), 3u);
}
