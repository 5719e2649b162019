// The clipping queries against one solid block, with every value worked
// out by hand from the walks: the probes step by the caller's increment and
// touching edges count as overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "objects/collision/Collision.h"
#include "tests/objects/collision/CollisionWorld.h"

using tarn::test::CollisionWorld;

namespace {
struct ClipCase {
    const char* what;
    GenericRect<float> mover;
    GenericRect<float> block;
    float vx, vy;
    int side;
    float vxAfter, vyAfter;
};

// A wall whose right edge is x = 10, and one whose left edge is x = 10.
const GenericRect<float> kWallLeft{0, -20, 10, 40};
const GenericRect<float> kWallRight{10, -20, 8, 40};
}  // namespace

TEST(CollisionClip, MoveAndCollideOnEachSide) {
    // dt 0.1 and step 1: a speed s moves the box by s / 10.
    const ClipCase cases[] = {
        // Contact first at speed 20 (bottom 8 + 2 = 10): one step short.
        {"down onto a floor", {0, 0, 8, 8}, {0, 10, 32, 8}, 0, 30, 0, 0, 19},
        // Contact at 20.5, past the last probe (20) but within the speed:
        // the box goes as far as the walk saw it clear, not nowhere.
        {"down, the floor within the last step", {0, 0, 8, 8}, {0, 10.05f, 32, 8}, 0, 20.7f, 0, 0, 20},
        {"right into a wall", {0, 0, 8, 8}, kWallRight, 30, 0, 2, 19, 0},
        // Touching on the left: the unmoved vertical test box meets the wall
        // (vy 0 counts as up) and the rightward move leaves it.
        {"right, away from a touching wall", {10, 0, 8, 8}, kWallLeft, 30, 0, 1, 30, 0},
        // The leftward walk probes x - s·dt, which moves the box right as s
        // falls, so it never meets the wall; the check at x + s·dt does.
        {"left into a wall", {12, 0, 8, 8}, kWallLeft, -30, 0, 3, 0, 0},
        // Within a step of the wall the first probe (x - 0.1) meets it:
        // s becomes 2, and x + 0.2 is clear, so the object is sent right.
        {"left, a hair from the wall", {10.05f, 0, 8, 8}, kWallLeft, -30, 0, 3, 2, 0},
        // Falling beside a touching wall: the vertical clip ends at 0, then
        // vx 0 counts as left and the same push-off follows.
        {"down beside a touching wall", {10, 0, 8, 8}, kWallLeft, 0, 10, 3, 2, 0},
    };
    for (const ClipCase& c : cases) {
        CollisionWorld world;
        Probe* mover = world.Add(c.mover);
        Probe* block = world.Add(c.block);
        float vx = c.vx, vy = c.vy;
        EXPECT_EQ(Collision::MoveAndCollide(vx, vy, 0.1f, mover, world.manager, -1, 1.0f), c.side) << c.what;
        EXPECT_EQ(vx, c.vxAfter) << c.what;
        EXPECT_EQ(vy, c.vyAfter) << c.what;
        EXPECT_FALSE(mover->touched.empty()) << c.what;
        EXPECT_EQ(mover->touched.front(), block) << c.what;
        EXPECT_EQ(block->touched.front(), mover) << c.what;
        // The query only answers a velocity: the box stays where it was.
        EXPECT_EQ(mover->box.x, c.mover.x) << c.what;
        EXPECT_EQ(mover->box.y, c.mover.y) << c.what;
    }
}

TEST(CollisionClip, AdjustCollisionIndependentSearchesUpFromInside) {
    // Without a running game the last frame counts as one millisecond, so
    // the downward increment is the speed itself: 4 per probe, dt 1.
    ASSERT_EQ(Game::GetInstance(), nullptr);
    const ClipCase cases[] = {
        // Inside at s = 0; from above: s = -8 (box 2..10) is clear, s = -4
        // (6..14) meets the block, so one increment back: -8, and clear.
        {"inside near the top", {0, 10, 8, 8}, {0, 12, 8, 8}, 10, 4, 0, 10, -8},
        // Deep inside: s = -8 (2..10) already meets the block, one
        // increment back is s = -12 (-2..6), still inside: vy is dropped.
        {"deep inside", {0, 10, 8, 8}, {0, 0, 8, 30}, 10, 4, 0, 10, 0},
        // Not inside: s = 0 is clear, the next s is the speed itself and
        // ends the walk; moved by 8 the box (8..16) meets the block: vy 0.
        {"above, falling onto it", {0, 0, 8, 8}, {0, 12, 8, 8}, 10, 8, 0, 10, 0},
    };
    for (const ClipCase& c : cases) {
        CollisionWorld world;
        Probe* mover = world.Add(c.mover);
        Probe* block = world.Add(c.block);
        float vx = c.vx, vy = c.vy;
        EXPECT_EQ(Collision::AdjustCollisionIndependent(vx, vy, 1.0f, mover, {block}, 1.0f, true), c.side)
            << c.what;
        EXPECT_EQ(vx, c.vxAfter) << c.what;
        EXPECT_EQ(vy, c.vyAfter) << c.what;
        EXPECT_EQ(mover->touched, std::vector<GameObject*>{block}) << c.what;
        EXPECT_EQ(block->touched, std::vector<GameObject*>{mover}) << c.what;
    }
}
