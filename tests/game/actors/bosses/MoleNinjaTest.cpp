// The mole boss's fight against a stand-in hero with a fixed seed: its
// waking, drop and health fill, the course of its states through many
// attacks, the dive with its shake and stun, the boomerang caught back,
// the spin dash and the hits it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ScreenManager.h"
#include "tests/game/actors/bosses/BossWorld.h"
#include "tests/script/ScriptHarness.h"

using namespace tarn::test;

namespace {

// The map position whose mole stands on the arena's floor near the right
// wall: its box is (440, 80, 16, 16), its arena reaches 128 to the left.
constexpr float kMoleMapX = 440.0f;
constexpr float kMoleMapY = 64.0f;

struct MoleArena : BossWorld {
    MoleNinja* Mole() { return Add(MoleNinja(kMoleMapX, kMoleMapY)); }
    // A mole past its drop and fill, choosing its first attack now.
    MoleNinja* FightingMole() {
        MoleNinja* mole = Mole();
        mole->entryOffset = 0.0f;
        mole->behaviorId = MoleNinja::kChoosing;
        mole->masterBehaviorId = Boss::kPhaseFight;
        mole->health = Boss::kFullHealth;
        return mole;
    }
};

}  // namespace

TEST(MoleNinja, WakesWithinAHundredPixelsOfTheHerosCentre) {
    struct Case {
        float heroX;  // the hero's centre is 4 to its right, at the mole's centre height
        bool wakes;
    };
    // The mole's centre is at x 448.
    MoleArena arena;
    for (const Case& c : {Case{344.0f, true}, Case{343.5f, false}, Case{448.0f - 4.0f, true}}) {
        SCOPED_TRACE(c.heroX);
        arena.Clear();
        MoleNinja* mole = arena.Mole();
        StandInHero* hero = arena.HeroAt(c.heroX);
        hero->lookDir = 1;
        mole->Update(BossLevel::kDt);
        EXPECT_EQ(mole->behaviorId, c.wakes ? MoleNinja::kDropping : MoleNinja::kWaiting);
        EXPECT_EQ(hero->freezee, c.wakes);
        EXPECT_EQ(hero->lookDir, c.wakes ? 0 : 1);
        EXPECT_EQ(mole->timer, c.wakes ? 20.0f : 0.0f);
    }
}

TEST(MoleNinja, DropsInWithAThudThenPinsTheCameraAndFillsItsHealth) {
    MoleArena arena;
    MoleNinja* mole = arena.Mole();
    StandInHero* hero = arena.HeroAt(400.0f);
    hero->offsetOnDash = true;
    mole->Update(BossLevel::kDt);
    ASSERT_EQ(mole->behaviorId, MoleNinja::kDropping);
    EXPECT_EQ(mole->entryOffset, -128.0f);

    // The first frame of the drop moves by 1.0 × dt; from then on at least 7.
    mole->Update(BossLevel::kDt);
    EXPECT_FLOAT_EQ(mole->entryOffset, -128.0f + 0.1f);
    EXPECT_EQ(mole->masterBehaviorId, Boss::kPhaseAwake);
    EXPECT_EQ(mole->dropSpeed, 7.0f);
    mole->Update(BossLevel::kDt);
    EXPECT_FLOAT_EQ(mole->entryOffset, -128.0f + 0.1f + 0.7f);
    EXPECT_FLOAT_EQ(mole->dropSpeed, 7.05f);

    // Landed: the screen shakes; it stands still until the timer is out.
    ScreenManager& screen = ScreenManager::GetInstance();
    ASSERT_GT(arena.FramesUntil(mole, 400, [&] { return mole->entryOffset == 0.0f; }), 0);
    EXPECT_FLOAT_EQ(screen.GetShakeAmplitude().x, 0.1f);
    EXPECT_FLOAT_EQ(screen.GetShakeAmplitude().y, 2.0f);
    EXPECT_FALSE(mole->landingPending);
    EXPECT_EQ(mole->behaviorId, MoleNinja::kDropping);
    EXPECT_EQ(mole->box.y, 80.0f);

    LogCapture log;
    ASSERT_GT(arena.FramesUntil(mole, 400, [&] { return mole->behaviorId == MoleNinja::kFilling; }), 0);
    EXPECT_NE(log.Take().find("Activated moleninja\n"), std::string::npos);
    GameWideState& game = GameWide();
    EXPECT_EQ(game.activeBoss, mole);
    EXPECT_EQ(game.mainBoss, mole);
    EXPECT_FALSE(game.followBackOnCombo);
    EXPECT_FALSE(hero->offsetOnDash);
    EXPECT_TRUE(hero->freezee);
    const Camera& camera = Camera::GetInstance();
    EXPECT_EQ(camera.GetFollowRect(), &camera.followRectangle);
    EXPECT_EQ(camera.followRectangle.x, 440.0f - 64.0f);
    EXPECT_EQ(camera.followRectangle.y, 80.0f - 32.0f);
    EXPECT_EQ(camera.followRectangle.w, 16.0f);
    EXPECT_EQ(camera.speed, 4.0f);
    EXPECT_EQ(mole->health, 1);

    // 19 points, one every 1.4, the first at once; then the fight.
    int steps = 0;
    int frames = 0;
    while (mole->behaviorId == MoleNinja::kFilling && frames < 400) {
        const int before = mole->health;
        mole->Update(BossLevel::kDt);
        steps += mole->health != before;
        ++frames;
    }
    EXPECT_EQ(steps, 19);
    EXPECT_NEAR(frames, 18 * 14 + 1, 1);
    EXPECT_EQ(mole->health, Boss::kFullHealth);
    EXPECT_EQ(mole->behaviorId, MoleNinja::kChoosing);
    EXPECT_EQ(mole->masterBehaviorId, Boss::kPhaseFight);
    EXPECT_FALSE(hero->freezee);
    EXPECT_FLOAT_EQ(mole->timer, 1.0f - BossLevel::kDt);
    Camera::GetInstance().speed = 12.0f;
}

// Many attacks in a row with the fixed seed: every change of state is one
// the fight allows, every attack comes up, and the boomerang's wait of 50
// always ends early, when its own star comes back.
TEST(MoleNinja, FightsThroughEveryAttackByItsStateTable) {
    const std::map<int32_t, std::set<int32_t>> allowed = {
        {3, {6, 9, 12, 14, 19}}, {6, {7}},  {7, {8}},   {8, {3}},   {9, {10}},  {10, {3}}, {12, {13}},
        {13, {3}},               {14, {15}}, {15, {16}}, {16, {17}}, {17, {8}}, {19, {20}}, {20, {21}},
        {21, {22}},              {22, {23}}, {23, {12}},
    };
    MoleArena arena;
    MoleNinja* mole = arena.FightingMole();
    arena.HeroAt(380.0f);
    std::set<int32_t> seen;
    std::vector<std::pair<int32_t, int32_t>> changes;
    int boomerangFrames = 0;
    std::vector<int> boomerangWaits;
    for (int frame = 0; frame < 12000; ++frame) {
        const int32_t before = mole->behaviorId;
        arena.FramesUntil(mole, 1, [] { return true; });
        const int32_t after = mole->behaviorId;
        if (before == MoleNinja::kBoomerang)
            ++boomerangFrames;
        if (after == before)
            continue;
        seen.insert(after);
        changes.emplace_back(before, after);
        if (before == MoleNinja::kBoomerang) {
            boomerangWaits.push_back(boomerangFrames);
            boomerangFrames = 0;
        }
        ASSERT_TRUE(allowed.count(before) && allowed.at(before).count(after))
            << "from " << before << " to " << after << " at frame " << frame;
    }
    for (int32_t attack : {6, 9, 12, 14, 19, 13, 21, 22, 23, 16, 17})
        EXPECT_TRUE(seen.count(attack)) << "state " << attack << " never came";
    ASSERT_FALSE(boomerangWaits.empty());
    for (int wait : boomerangWaits)
        EXPECT_LT(wait, 400) << "the wait ended by its timer, not by the catch";
    // It stays in its arena's band: on the floor or above it.
    EXPECT_LE(mole->box.y + mole->box.h, BossLevel::kFloor + 0.01f);
}

TEST(MoleNinja, TheDiveShakesTheScreenAndLeavesItOpenToACombo) {
    MoleArena arena;
    MoleNinja* mole = arena.FightingMole();
    StandInHero* hero = arena.HeroAt(380.0f);
    mole->behaviorId = MoleNinja::kDive;
    mole->box.y = 30.0f;
    mole->timer = 0.5f;
    // It hangs while its timer runs, then falls to the floor.
    arena.FramesUntil(mole, 4, [] { return false; });
    EXPECT_EQ(mole->box.y, 30.0f);
    ASSERT_GT(arena.FramesUntil(mole, 100, [&] { return mole->behaviorId == MoleNinja::kStuck; }), 0);
    // Stopped at the contact, within a frame's fall of the floor.
    EXPECT_LE(mole->box.y + mole->box.h, BossLevel::kFloor);
    EXPECT_GE(mole->box.y + mole->box.h, BossLevel::kFloor - 1.0f);
    EXPECT_FLOAT_EQ(ScreenManager::GetInstance().GetShakeAmplitude().y, 2.0f);
    // Stuck for 2.1, then stunned and comboable for 4.9, facing the hero.
    const int stuck = arena.FramesUntil(mole, 100, [&] { return mole->canCombo; });
    EXPECT_NEAR(stuck, 21, 1);
    EXPECT_TRUE(mole->Is(kTypeComboable));
    EXPECT_EQ(mole->dir, hero->box.x <= mole->box.x ? 1 : 0);
    const int stunned = arena.FramesUntil(mole, 100, [&] { return mole->behaviorId == MoleNinja::kRecover; });
    EXPECT_NEAR(stunned, 49, 1);
    // The spinning recovery hits a hero close by for 5.
    hero->box.x = mole->box.x - 6.0f;
    ASSERT_GT(arena.FramesUntil(mole, 100, [&] { return !hero->hits.empty(); }), 0);
    EXPECT_EQ(hero->hits[0], (std::pair<GameObject*, int32_t>{mole, 5}));
    EXPECT_FALSE(mole->canCombo);
}

// A jump has no arc to follow once it is at or past its target in the way
// it moves (or within the two pixels a jump's end allows): past it the arc
// bends down without bound. Whether it starts there, or runs by its target
// (the jump over the hero tests only for the hero), the mole lands at the
// target and chooses again, on its floor, instead of being thrown under the
// map.
TEST(MoleNinja, AJumpAtOrPastItsTargetLandsThere) {
    struct Case {
        const char* what;
        int32_t windUp;  // the state before the jump
        float x;         // where the mole stands
        int32_t dir;
        float spot;  // the target of its jump
        int frames;  // at most, to the landing
    };
    const Case cases[] = {
        {"at its left spot, facing left", MoleNinja::kDiveWindUp, kMoleMapX - 128.0f, 1, kMoleMapX - 128.0f, 2},
        {"two pixels short of its left spot", MoleNinja::kDiveWindUp, kMoleMapX - 126.0f, 1, kMoleMapX - 128.0f, 2},
        {"at its right spot, facing right", MoleNinja::kDiveWindUp, kMoleMapX, 0, kMoleMapX, 2},
        {"over the hero, running by its left spot", MoleNinja::kDiveWindUp, kMoleMapX - 118.0f, 1, kMoleMapX - 128.0f,
         11},
        {"over the hero, running by its right spot", MoleNinja::kDiveWindUp, kMoleMapX - 10.0f, 0, kMoleMapX, 11},
        {"across, from beyond its target", MoleNinja::kJumpWindUp, kMoleMapX - 160.0f, 1, kMoleMapX - 128.0f, 2},
        {"to throw, from beyond its target", MoleNinja::kThrowWindUp, kMoleMapX - 160.0f, 1, kMoleMapX - 128.0f, 2},
    };
    MoleArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arena.Clear();
        MoleNinja* mole = arena.FightingMole();
        // The hero far to its left, out of the jump's way.
        arena.HeroAt(200.0f);
        mole->box.x = c.x;
        mole->dir = c.dir;
        mole->behaviorId = c.windUp;
        mole->timer = 0.0f;
        float lowest = mole->box.y;
        const int frames = arena.FramesUntil(mole, 20, [&] {
            lowest = std::max(lowest, mole->box.y);
            return mole->behaviorId == MoleNinja::kLanded;
        });
        ASSERT_GT(frames, 0);
        EXPECT_LE(frames, c.frames);
        EXPECT_EQ(mole->box.x, c.spot);
        EXPECT_EQ(mole->box.y, 80.0f);
        EXPECT_EQ(lowest, 80.0f);
        // It goes on with the fight, facing the other way.
        ASSERT_GT(arena.FramesUntil(mole, 40, [&] { return mole->behaviorId == MoleNinja::kChoosing; }), 0);
        EXPECT_EQ(mole->dir, 1 - c.dir);
        EXPECT_EQ(mole->box.y, 80.0f);
    }
}

TEST(MoleNinja, TheSpinDashSpeedsUpToTwelveIsImmuneAndEndsAtAWall) {
    MoleArena arena;
    MoleNinja* mole = arena.FightingMole();
    arena.HeroAt(100.0f, 40.0f);
    mole->behaviorId = MoleNinja::kSpinWindUp;
    mole->row = 8;
    mole->frame = 0;
    mole->timer = 0.0f;
    ASSERT_GT(arena.FramesUntil(mole, 40, [&] { return mole->behaviorId == MoleNinja::kSpinDash; }), 0);
    EXPECT_EQ(mole->box.y, 79.0f);
    mole->NotifyDamage(arena.hero, 3);
    EXPECT_EQ(mole->health, Boss::kFullHealth);
    float fastest = 0.0f;
    const int frames = arena.FramesUntil(mole, 500, [&] {
        fastest = std::max(fastest, mole->timer);
        return mole->behaviorId != MoleNinja::kSpinDash;
    });
    ASSERT_GT(frames, 0);
    EXPECT_EQ(fastest, 12.0f);
    EXPECT_EQ(mole->behaviorId, MoleNinja::kChoosing);
    EXPECT_EQ(mole->dir, 0);
    EXPECT_LE(mole->box.x, 16.0f + 12.0f * BossLevel::kDt);
    EXPECT_GE(mole->box.x, 16.0f);
}

TEST(MoleNinja, HitsItTakes) {
    struct Case {
        const char* what;
        int32_t phase;
        int32_t state;
        int32_t amount;
        int32_t health;  // after the hit, from 20
    };
    const Case cases[] = {
        {"a hit in the fight", Boss::kPhaseFight, MoleNinja::kChoosing, 3, 17},
        {"the dash blow", Boss::kPhaseFight, MoleNinja::kChoosing, 9999, 20},
        {"before the fight", Boss::kPhaseAwake, MoleNinja::kFilling, 3, 20},
        {"spinning", Boss::kPhaseFight, MoleNinja::kSpinDash, 3, 20},
        {"the last blow", Boss::kPhaseFight, MoleNinja::kChoosing, 20, 0},
    };
    MoleArena arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        arena.Clear();
        MoleNinja* mole = arena.FightingMole();
        arena.HeroAt(300.0f);
        mole->masterBehaviorId = c.phase;
        mole->behaviorId = c.state;
        mole->NotifyDamage(arena.hero, c.amount);
        EXPECT_EQ(mole->health, c.health);
        EXPECT_EQ(mole->flashTimer > 0.0f, c.health != 20);
        EXPECT_EQ(mole->IsDead(), c.health == 0);
        EXPECT_EQ(arena.Live<HalfDead>().size(), c.health == 0 ? 2u : 0u);
    }
}

// The sign that shows over the hero while the stunned mole can be comboed
// is mirrored while the hero faces left, which is any look direction but 0.
TEST(MoleNinja, TheComboSignFacesAsTheHeroDoes) {
    struct Case {
        int32_t lookDir;
        int mirrored;  // the flip the sign is drawn with
    };
    const Case cases[] = {{0, SDL_FLIP_NONE}, {1, SDL_FLIP_HORIZONTAL}, {2, SDL_FLIP_HORIZONTAL},
                          {-1, SDL_FLIP_HORIZONTAL}};
    MoleArena arena;
    MoleNinja* mole = arena.FightingMole();
    StandInHero* hero = arena.HeroAt(300.0f);
    mole->canCombo = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lookDir);
        hero->lookDir = c.lookDir;
        mole->Render();
        EXPECT_EQ(mole->comboSign.GetFlip(), c.mirrored);
    }
}
