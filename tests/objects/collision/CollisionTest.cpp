/*
 * Exercises the Collision queries on small worlds of Probe objects. The velocity clips return a
 * side code and notify both objects; the box queries skip dead entries and read solidity; the
 * block queries use the collision group that a FakePlayContext reports. Zero velocity or a null
 * object makes each query return -1, nullptr or an empty list without notifying anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "objects/collision/Collision.h"
#include "tests/objects/FakePlayContext.h"
#include "tests/objects/collision/CollisionWorld.h"

using World = tarn::test::CollisionWorld;

// The two boxes overlap fully, yet with both components zero each clip returns -1 before notifying
// anyone.
TEST(Collision, ZeroVelocityAsksNothing) {
    World world;
    Probe* mover = world.Add({0, 0, 8, 8});
    Probe* block = world.Add({0, 0, 8, 8});
    float vx = 0, vy = 0;
    EXPECT_EQ(Collision::StopAtContact(vx, vy, 0.1f, mover, world.manager, -1, true), -1);
    EXPECT_EQ(Collision::MoveAndCollide(vx, vy, 0.1f, mover, world.manager, -1, 1.0f), -1);
    EXPECT_EQ(Collision::AdjustCollisionIndependent(vx, vy, 0.1f, mover, {block}, 1.0f, true), -1);
    EXPECT_TRUE(mover->touched.empty());
}

TEST(Collision, StopAtContactBesideASolidObject) {
    World world;
    Probe* mover = world.Add({0, 0, 8, 8});
    Probe* block = world.Add({8.05f, 0, 8, 8});
    world.Add({100, 0, 8, 8}, false);
    float vx = 1, vy = 0;
    // Moved by 1 × 0.1, the right edge reaches 8.1, past the block at 8.05, so the query returns 4
    // and zeroes both components; the non-solid box at x 100 plays no part.
    EXPECT_EQ(Collision::StopAtContact(vx, vy, 0.1f, mover, world.manager, -1, true), 4);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(vy, 0.0f);
    EXPECT_EQ(mover->touched, std::vector<GameObject*>{block});
    EXPECT_EQ(block->touched, std::vector<GameObject*>{mover});
}

TEST(Collision, MoveAndCollideStopsShortOfABlockBelow) {
    World world;
    Probe* mover = world.Add({0, 0, 8, 8});
    Probe* floor = world.Add({0, 10, 32, 8});
    float vx = 0, vy = 30;  // would move 3 pixels down this frame
    const float dt = 0.1f;
    // Side 0 marks a clip made while moving down.
    EXPECT_EQ(Collision::MoveAndCollide(vx, vy, dt, mover, world.manager, -1, 1.0f), 0);
    // The largest tested speed that keeps clear of the block: 10 - 8 = 2
    // pixels of room at 0.1 per unit is just under 20.
    EXPECT_GE(vy, 18.0f);
    // The clipped move must leave the bottom strictly above 10, since touching edges count as
    // overlap.
    EXPECT_LT(vy * dt + 8, 10.0f);
    EXPECT_FALSE(mover->touched.empty());
    EXPECT_FALSE(floor->touched.empty());
}

TEST(Collision, IndependentClipKeepsTheFreeAxis) {
    World world;
    Probe* mover = world.Add({0, 0, 8, 8});
    Probe* wall = world.Add({10, -20, 8, 40});
    float vx = 30, vy = -5;
    const int side = Collision::AdjustCollisionIndependent(vx, vy, 0.1f, mover, {wall}, 1.0f, true);
    // Side 2 marks the rightward clip; vy -5 only lifts the box by 0.5, within the wall's span, so
    // it is kept.
    EXPECT_EQ(side, 2);
    EXPECT_LT(vx * 0.1f + 8, 10.0f);
    EXPECT_EQ(vy, -5.0f);
}

TEST(Collision, BadStepsAndTimesNeverHang) {
    World world;
    Probe* mover = world.Add({0, 0, 8, 8});
    Probe* block = world.Add({0, 9, 8, 8});
    // Zero, negative, NaN and tiny steps are tried against a speed of 1e9; only termination and a
    // finite vy are checked, not the clipped value.
    const float steps[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 1e-30f};
    for (float step : steps) {
        float vx = 5, vy = 1e9f;
        Collision::MoveAndCollide(vx, vy, 0.1f, mover, world.manager, -1, step);
        EXPECT_TRUE(std::isfinite(vy)) << step;
        vx = 5;
        vy = 1e9f;
        Collision::AdjustCollisionIndependent(vx, vy, 0.1f, mover, {block}, step, true);
        EXPECT_TRUE(std::isfinite(vy)) << step;
    }
}

TEST(Collision, BoxQueries) {
    World world;
    Probe* me = world.Add({0, 0, 10, 10});
    Probe* touching = world.Add({10, 0, 10, 10});
    Probe* near = world.Add({14, 0, 10, 10}, false);
    Probe* dead = world.Add({0, 0, 10, 10});
    dead->Kill();
    // The dead box is skipped even though it overlaps fully, while the box sharing the edge at x
    // 10 collides.
    EXPECT_EQ(Collision::GetCollidingObjects(me, world.manager, -1, false), std::vector<GameObject*>{touching});
    EXPECT_EQ(Collision::GetNearObjects(me, world.manager, -1, 1.0f, false), std::vector<GameObject*>{touching});
    // The non-solid box 4 pixels off joins at 2.0 and drops out again with the last flag true.
    EXPECT_EQ(Collision::GetNearObjects(me, world.manager, -1, 2.0f, false),
              (std::vector<GameObject*>{touching, near}));
    EXPECT_EQ(Collision::GetNearObjects(me, world.manager, -1, 2.0f, true), std::vector<GameObject*>{touching});
    // A null entry in the list is allowed; {19,5,1,1} lies inside the touching box, which spans
    // 10..20.
    EXPECT_TRUE(Collision::CheckCollision(me, true, {19, 5, 1, 1}, {nullptr, me, touching}));
    // At x 22 the only box under the rect is the non-solid one.
    EXPECT_FALSE(Collision::CheckCollision(me, true, {22, 5, 1, 1}, {touching, near}));
    EXPECT_TRUE(Collision::GetNearObjects(nullptr, world.manager, -1, 2.0f, false).empty());
}

TEST(Collision, PushOutOf) {
    World world;
    Probe* mover = world.Add({0, 0, 10, 10});
    Probe* block = world.Add({5, 0, 10, 10});
    Probe* far = world.Add({100, 0, 10, 10});
    EXPECT_FALSE(Collision::PushOutOf(mover, far, {1, 0}));
    EXPECT_FALSE(Collision::PushOutOf(mover, block, {0, 0}));  // ends, moves nothing
    EXPECT_EQ(mover->box.x, 0.0f);
    // Stepping by 2 to the left, x -2 and -4 leave the right edge at 8 and 6, still past the
    // block's 5.
    EXPECT_TRUE(Collision::PushOutOf(mover, block, {-2, 0}));
    EXPECT_LT(mover->box.x + 10, 5.0f);
    EXPECT_EQ(mover->box.x, -6.0f);  // k = 3 is the first half-step clear of touching
}

namespace {
// The block queries read the collision group: blocks in it, a creature
// pool apart from it.
struct BlockWorld {
    // Only the block pool is put in the group that the play context reports; the creature pool
    // stays outside it.
    BlockWorld() {
        blockPool = manager.AddPool<Probe>(8);
        creaturePool = manager.AddPool<OtherProbe>(4);
        play.group = manager.MakeGroup({static_cast<int16_t>(blockPool)});
    }
    // Creates a live Probe in the block pool; the returned pointer, not the local p, is what later
    // Kill calls act on.
    Probe* Block(GenericRect<float> box, bool solid = true) {
        Probe p(box.x, box.y);
        p.box = box;
        p.solid = solid;
        return static_cast<Probe*>(manager.Create(p));
    }
    // Being an OtherProbe, the creature goes to the creature pool, outside the group.
    Probe* Creature(GenericRect<float> box) {
        OtherProbe p(box.x, box.y);
        p.box = box;
        p.solid = true;
        return static_cast<Probe*>(manager.Create(p));
    }
    // Declared first, so the context is installed before the manager is built and removed only
    // after the manager is destroyed.
    tarn::test::FakePlayContext play;
    PoolManager manager;
    int blockPool = 0;
    int creaturePool = 0;
};
}  // namespace

TEST(Collision, FindSolidOverlapTakesTheFirstLiveSolidBlock) {
    BlockWorld world;
    Probe* me = world.Creature({0, 0, 10, 10});
    world.Creature({2, 2, 4, 4});                 // solid, but no block
    world.Block({5, 5, 10, 10}, false);           // not solid
    Probe* dead = world.Block({0, 0, 10, 10});    // solid, dead
    Probe* touching = world.Block({10, 0, 5, 5});  // shares the right edge
    Probe* inside = world.Block({1, 1, 2, 2});
    dead->Kill();
    // The creature, the non-solid block and the dead one are skipped; touching, created before
    // inside, is found first.
    EXPECT_EQ(Collision::FindSolidOverlap(me, world.manager), touching);
    touching->Kill();
    EXPECT_EQ(Collision::FindSolidOverlap(me, world.manager), inside);
    inside->Kill();
    EXPECT_EQ(Collision::FindSolidOverlap(me, world.manager), nullptr);
    // A block never finds itself.
    Probe* lone = world.Block({100, 100, 4, 4});
    EXPECT_EQ(Collision::FindSolidOverlap(lone, world.manager), nullptr);
}

TEST(Collision, TouchesSolidBlockReadsOnlyLiveSolidBlocks) {
    BlockWorld world;
    Probe* block = world.Block({10, 10, 10, 10});
    world.Block({40, 10, 10, 10}, false);
    world.Creature({60, 10, 10, 10});
    struct Case {
        GenericRect<float> rect;
        GameObject* excluded;
        bool touches;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, nullptr, true},     // corners meet
        {{0, 0, 9.5f, 10}, nullptr, false},  // half a pixel short
        {{12, 12, 2, 2}, nullptr, true},     // inside
        {{12, 12, 2, 2}, block, false},      // the block itself is left out
        {{42, 12, 2, 2}, nullptr, false},    // not solid
        {{62, 12, 2, 2}, nullptr, false},    // solid, but not a block
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collision::TouchesSolidBlock(c.excluded, world.manager, c.rect), c.touches)
            << c.rect.x << "," << c.rect.y << " " << c.rect.w;
    // With the only solid block dead, even a rect inside it touches nothing.
    block->Kill();
    EXPECT_FALSE(Collision::TouchesSolidBlock(nullptr, world.manager, {12, 12, 2, 2}));
}

TEST(Collision, AdjustCollisionStopsAtTheFirstListedContact) {
    World world;
    Probe* me = world.Add({0, 0, 8, 8});
    Probe* soft = world.Add({9, 0, 8, 8}, false);
    Probe* hard = world.Add({9, 0, 8, 8});
    Probe* dead = world.Add({9, 0, 8, 8});
    dead->Kill();
    // Moved by 10 × 0.1 the box (1..9) touches the three at x = 9.
    float vx = 10, vy = 0;
    // nullptr, me itself and the dead box are passed over, and soft is not solid, so hard is the
    // contact: side 4, both components zeroed.
    EXPECT_EQ(Collision::AdjustCollision(vx, vy, 0.1f, me, {nullptr, me, dead, soft, hard}, true), 4);
    EXPECT_EQ(vx, 0.0f);
    EXPECT_EQ(vy, 0.0f);
    EXPECT_EQ(me->touched, std::vector<GameObject*>{hard});
    EXPECT_EQ(hard->touched, std::vector<GameObject*>{me});

    // Without the solid-only flag the first live one is taken.
    vx = 10;
    vy = 2;
    // A vy of 2 shifts the box by only 0.2, so it still overlaps the row, and the first live
    // entry, soft, is the contact.
    EXPECT_EQ(Collision::AdjustCollision(vx, vy, 0.1f, me, {dead, soft, hard}, false), 4);
    EXPECT_EQ(soft->touched, std::vector<GameObject*>{me});

    // Moved by 9 × 0.1 the box ends at 8.9: clear, nothing changes.
    vx = 9;
    vy = 0;
    // No contact returns -1, leaves vx as it was and sends hard no second notification.
    EXPECT_EQ(Collision::AdjustCollision(vx, vy, 0.1f, me, {soft, hard}, false), -1);
    EXPECT_EQ(vx, 9.0f);
    EXPECT_EQ(hard->touched.size(), 1u);
}

// A null object gets -1, nullptr or an empty list from each query, and the velocities and the
// block are left as they were.
TEST(Collision, NoObjectMeansNoContact) {
    World world;
    Probe* block = world.Add({0, 0, 8, 8});
    tarn::test::FakePlayContext play;
    play.group = -1;
    float vx = 3, vy = 4;
    EXPECT_EQ(Collision::StopAtContact(vx, vy, 0.1f, nullptr, world.manager, -1, true), -1);
    EXPECT_EQ(Collision::AdjustCollision(vx, vy, 0.1f, nullptr, {block}, true), -1);
    EXPECT_EQ(Collision::MoveAndCollide(vx, vy, 0.1f, nullptr, world.manager, -1, 1.0f), -1);
    EXPECT_EQ(Collision::AdjustCollisionIndependent(vx, vy, 0.1f, nullptr, {block}, 1.0f, true), -1);
    EXPECT_EQ(Collision::FindSolidOverlap(nullptr, world.manager), nullptr);
    EXPECT_TRUE(Collision::GetCollidingObjects(nullptr, world.manager, -1, false).empty());
    EXPECT_EQ(vx, 3.0f);
    EXPECT_EQ(vy, 4.0f);
    EXPECT_TRUE(block->touched.empty());
}
