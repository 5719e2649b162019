// The wolf boss's blade: the waypoint path of both throws, its turning
// rule, the storm flight's end off camera, its hits, and its end with its
// thrower.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "tests/game/actors/bosses/WolfBearArenas.h"

using namespace tarn::test;

namespace {

constexpr float kDt = 0.05f;
constexpr float kPi = std::numbers::pi_v<float>;

// Flies a path blade until its waypoints are used up; answers the points in
// the order they were reached.
std::vector<GenericPoint<float>> Reached(Chakramwolf& blade, int maxFrames = 4000) {
    std::vector<GenericPoint<float>> reached;
    for (int frame = 0; frame < maxFrames && !blade.waypoints.empty(); ++frame) {
        const GenericPoint<float> target = blade.waypoints.back();
        const size_t before = blade.waypoints.size();
        blade.Update(kDt);
        // The size may drop by at most one each frame, so no frame can skip a waypoint.
        EXPECT_GE(blade.waypoints.size() + 1, before);  // at most one a frame
        if (blade.waypoints.size() < before)
            reached.push_back(target);
    }
    return reached;
}

}  // namespace

TEST(Chakramwolf, PathBladesLoopThroughTheirWaypointsAndLeaveUpwards) {
    struct Case {
        const char* what;
        int32_t mode;
        float heading;
        std::vector<GenericPoint<float>> order;  // offsets from the throw point
    };
    const Case cases[] = {
        {"to the right", Chakramwolf::kPathRight, 0.0f, {{96, 0}, {128, 32}, {80, 96}, {16, 16}, {16, -96}}},
        {"to the left", Chakramwolf::kPathLeft, 3.14f, {{-92, 0}, {-108, 32}, {-76, 96}, {4, 16}, {4, -96}}},
    };
    BossArena arena;
    Creature* owner = arena.Add(Creature({0.0f, 0.0f, 16.0f, 16.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chakramwolf blade(100, 150, c.mode, owner);
        EXPECT_EQ(blade.heading, c.heading);
        EXPECT_EQ(blade.flightSpeed, 20.0f);
        EXPECT_FALSE(blade.IsDead());
        const std::vector<GenericPoint<float>> reached = Reached(blade);
        ASSERT_EQ(reached.size(), c.order.size());
        for (size_t i = 0; i < reached.size(); ++i) {
            EXPECT_EQ(reached[i].x, 100.0f + c.order[i].x) << i;
            EXPECT_EQ(reached[i].y, 150.0f + c.order[i].y) << i;
        }
        // Then it weaves on about straight up.
        const float y = blade.box.y;
        for (int frame = 0; frame < 40; ++frame)
            blade.Update(kDt);
        EXPECT_LT(blade.box.y, y - 30.0f);
        // In screen axes 1.5 pi is straight up; std::remainder wraps the difference into [-pi, pi]
        // before comparing it to 0.
        EXPECT_NEAR(std::remainder(blade.heading - 1.5f * kPi, 2.0f * kPi), 0.0f, 0.5f);
    }
}

TEST(Chakramwolf, TurnsTheShortWayAtAFixedRate) {
    struct Case {
        const char* what;
        float heading, wanted;  // degrees
        float after;            // degrees, after one frame of 0.2
    };
    // A frame of 0.2 turns 5 degrees, so the rate is 25 degrees per time unit. Headings are
    // compared by whole degree: an exact opposite holds its course, and equal whole degrees keep
    // turning up.
    const Case cases[] = {
        {"wanted below: turns down", 10.0f, 60.0f, 15.0f},
        {"wanted above: turns up", 60.0f, 10.0f, 55.0f},
        {"exactly opposite: holds", 90.0f, 270.0f, 90.0f},
        {"same whole degree: weaves on", 45.2f, 45.7f, 50.2f},
        {"across zero: from just under 360", 2.0f, 300.0f, 357.0f},
    };
    BossArena arena;
    Creature* owner = arena.Add(Creature({0.0f, 0.0f, 16.0f, 16.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chakramwolf blade(100, 100, Chakramwolf::kPathRight, owner);
        // With no waypoint left, desiredHeading set by the test is the only target.
        blade.waypoints.clear();
        blade.heading = c.heading * kPi / 180.0f;
        blade.desiredHeading = c.wanted * kPi / 180.0f;
        blade.Update(0.2f);
        EXPECT_NEAR(blade.heading * 180.0f / kPi, c.after, 1e-3f);
    }
}

TEST(Chakramwolf, AWaypointSixteenAwayCountsAsReached) {
    BossArena arena;
    Creature* owner = arena.Add(Creature({0.0f, 0.0f, 16.0f, 16.0f}));
    Chakramwolf blade(100, 100, Chakramwolf::kPathRight, owner);
    // The box's centre is (102, 102).
    blade.waypoints = {{0.0f, 0.0f}, {102.0f, 118.0f}};
    blade.Update(0.01f);
    EXPECT_EQ(blade.waypoints.size(), 1u);
    // This point is 16.5 below the moved box's centre, just past reach, so nothing is popped.
    blade.waypoints = {{0.0f, 0.0f}, {blade.box.x + 2.0f, blade.box.y + 18.5f}};
    blade.Update(0.01f);
    EXPECT_EQ(blade.waypoints.size(), 2u);
}

TEST(Chakramwolf, StormBladesCurveSpeedUpAndEndWhollyOffCamera) {
    BossArena arena;
    Creature* owner = arena.Add(Creature({0.0f, 0.0f, 16.0f, 16.0f}));
    // The camera shows (0, 0) to (160, 144).
    for (const int32_t turn : {0, 1}) {
        SCOPED_TRACE(turn);
        // This constructor makes a storm blade. The last argument picks the sign of spin, and one
        // frame of 0.2 turns the heading by 0.25 * 0.2 = 0.05.
        Chakramwolf blade(80, 70, owner, 0.0f, turn);
        EXPECT_EQ(blade.mode, Chakramwolf::kStorm);
        EXPECT_EQ(blade.flightSpeed, 5.0f);
        EXPECT_EQ(blade.spin, turn == 1 ? -0.25f : 0.25f);
        blade.Update(0.2f);
        EXPECT_FLOAT_EQ(blade.heading, turn == 1 ? -0.05f : 0.05f);
        // The speed grows from 5 to 5.64 in a frame of 0.2, whichever way the blade turns.
        EXPECT_FLOAT_EQ(blade.flightSpeed, 5.64f);
        EXPECT_FALSE(blade.dead);
    }
    // Touching the right edge is on camera; wholly past it is off, and the
    // blade still moves and hits that frame.
    Chakramwolf edge(0, 70, owner, 0.0f, 0);
    edge.box.x = 160.0f;
    edge.spin = 0.0f;
    // With no spin and no time passing, the blade does not move, so this checks the box touching
    // the edge at 160, and it stays alive.
    edge.Update(0.0f);
    EXPECT_FALSE(edge.dead);
    Creature* hero = arena.Hero({163.0f, 60.0f, 16.0f, 16.0f});
    edge.box.x = 160.5f;
    edge.Update(0.2f);
    // Past the edge it dies, yet it still moved and hit the hero at 163 on that same frame, so the
    // hit is counted.
    EXPECT_TRUE(edge.dead);
    EXPECT_GT(edge.box.x, 160.5f);
    ASSERT_EQ(hero->damage.size(), 1u);
    // The hit is credited to the thrower, not to the blade.
    EXPECT_EQ(hero->damage[0].first, owner);
    EXPECT_EQ(hero->damage[0].second, 4);
}

TEST(Chakramwolf, EndsWithItsThrowerAndIgnoresBlowsAndCombos) {
    BossArena arena;
    Creature* owner = arena.Add(Creature({0.0f, 0.0f, 16.0f, 16.0f}));
    Creature* hero = arena.Hero({100.0f, 100.0f, 8.0f, 16.0f});
    Chakramwolf blade(100, 100, Chakramwolf::kPathRight, owner);
    GameWide().comboState = 5;
    // The hero's blow does not end the blade.
    blade.NotifyDamage(hero, 3);
    EXPECT_FALSE(blade.dead);
    blade.Update(0.1f);
    EXPECT_NE(blade.box.x, 100.0f);  // flies on during a combo
    EXPECT_EQ(hero->damage.size(), 1u);
    // The global combo state is reset before the thrower is killed, so only the thrower's death
    // decides the next update.
    GameWide().comboState = 0;
    owner->Kill();
    const GenericRect<float> at = blade.box;
    // The blade's first update after its thrower dies ends it where it stands, without moving or
    // hitting again.
    blade.Update(0.1f);
    EXPECT_TRUE(blade.dead);
    EXPECT_EQ(blade.box.x, at.x);
    EXPECT_EQ(blade.box.y, at.y);
    EXPECT_EQ(hero->damage.size(), 1u);
}
