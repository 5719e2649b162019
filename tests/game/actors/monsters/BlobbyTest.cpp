// The blob family: which frames a hit kills a blob in, how a spat head
// becomes a blob, and a maker that waits for its children.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/actors/monsters/BlobWorld.h"

using namespace tarn::test;

namespace {

// The fixture mixes BlobWorld into a gtest fixture, and the level helpers called unqualified below
// come from it.
class BlobbyTest : public testing::Test, protected BlobWorld {
protected:
    // A blob from a maker standing on the floor at x.
    Blobby* BlobAt(float x, GameObject* maker = nullptr) {
        Blobby* blob = Add(Blobby(x, kFloor - 4.0f, Blobby::kFromMaker, maker));
        // The constructor places the blob at kFloor - 4. This line reseats the box so its bottom
        // rests 0.05 above kFloor whatever its height; for example, a height of 16 gives y =
        // kFloor - 16.05.
        blob->box.y = kFloor - blob->box.h - 0.05f;
        return blob;
    }
};

}  // namespace

// Each case builds a fresh blob at x 100 and forces its sprite row and column. One point of damage
// may kill it only in column 7 of the spit row while Attacking. Columns 0 and 6 of that row, and
// every other row, leave it alive.
TEST_F(BlobbyTest, OnlyAHitInTheSpittingFrameKills) {
    Floor();
    Creature* hero = Hero(400.0f);
    struct Case {
        int row;
        int column;
        bool dies;
    } cases[] = {
        {Blobby::kEmergeRow, 3, false}, {Blobby::kCreepRow, 1, false}, {Blobby::kSpitRow, 0, false},
        {Blobby::kSpitRow, 6, false},   {Blobby::kSpitRow, 7, true},   {Blobby::kPuddleRow, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + ", column " + std::to_string(c.column));
        Blobby* blob = BlobAt(100.0f);
        // The flags follow the forced row: emerging is set only for the emerge row and Attacking
        // only for the spit row, so the blob's state agrees with the frame being tested.
        blob->emerging = c.row == Blobby::kEmergeRow;
        blob->sprY = c.row;
        blob->sprX = c.column;
        blob->Attacking = c.row == Blobby::kSpitRow;
        blob->NotifyDamage(hero, 1);
        EXPECT_EQ(blob->IsDead(), c.dies);
        // A blob that died has nothing more to check. It is killed and skipped, so the puddle
        // checks below run only on survivors.
        if (c.dies) {
            blob->Kill();
            continue;
        }
        // Squashed into its puddle, it rises again when that row ends.
        EXPECT_EQ(blob->health, 1);
        EXPECT_EQ(blob->sprY, Blobby::kPuddleRow);
        EXPECT_FALSE(blob->Attacking);
        // This passes only if StepUntil returns a positive count, which the tests treat as the
        // condition being reached within 100 steps. Here the survivor must leave the puddle and be
        // emerging again.
        EXPECT_GT(StepUntil(100, [&] { return blob->emerging && blob->sprY == Blobby::kEmergeRow; }), 0);
        EXPECT_FALSE(blob->IsDead());
        // The survivor is killed so the next case starts with a fresh blob rather than this one.
        blob->Kill();
    }
}

// The hero stands at 40 and the blob at 100, so the hero is on its left. The maker pointer is the
// address of a local int, which the test only compares by address.
TEST_F(BlobbyTest, ABlobNearTheHeroSpitsOneHeadAndIsGone) {
    Floor();
    Hero(40.0f);
    int maker = 0;
    Blobby* blob = BlobAt(100.0f, reinterpret_cast<GameObject*>(&maker));
    // The test waits up to 200 steps for the spitting state, then up to 100 more for the blob to
    // die after spitting its head.
    ASSERT_GT(StepUntil(200, [&] { return blob->todo == Blobby::kSpitting; }), 0);
    EXPECT_EQ(blob->dir, 1) << "it faces the hero on its left";
    ASSERT_GT(StepUntil(100, [&] { return blob->IsDead(); }), 0);
    const auto heads = Live<BlobbyHead>();
    ASSERT_EQ(heads.size(), 1u);
    // A negative x speed sends the head left, towards the hero.
    EXPECT_LT(heads[0]->headSpeed.x, 0.0f);
    EXPECT_EQ(heads[0]->maker, reinterpret_cast<GameObject*>(&maker)) << "the head carries the blob's maker";
}

// The hero at 600 is far away. The head is dropped from y 80 with no speed, and its landings
// counter marks its contacts with the floor.
TEST_F(BlobbyTest, AHeadBecomesABlobOnlyAtItsSecondContact) {
    Floor();
    Hero(600.0f);
    int maker = 0;
    BlobbyHead* head = Add(BlobbyHead({100.0f, 80.0f}, {0.0f, 0.0f}, reinterpret_cast<GameObject*>(&maker)));
    ASSERT_GT(StepUntil(100, [&] { return head->landings == 1; }), 0);
    EXPECT_FALSE(head->IsDead()) << "the first contact, on flat ground, makes no blob";
    EXPECT_TRUE(Live<Blobby>().empty());
    // Within 10 steps of the first landing, the second contact must end the head and leave exactly
    // one blob behind.
    ASSERT_GT(StepUntil(10, [&] { return head->IsDead(); }), 0);
    const auto blobs = Live<Blobby>();
    ASSERT_EQ(blobs.size(), 1u);
    EXPECT_EQ(blobs[0]->maker, reinterpret_cast<GameObject*>(&maker));
    // Unlike the maker's blob in the drip test, which is emerging, a blob from a head starts in
    // its puddle and is not emerging.
    EXPECT_EQ(blobs[0]->sprY, Blobby::kPuddleRow) << "a blob from a head starts in its puddle";
    EXPECT_FALSE(blobs[0]->emerging);
}

// No floor is laid here. The only block is a wall 16 wide at x 120, and the head starts at 100
// moving right at 12, so within 20 steps its x speed turns negative.
TEST_F(BlobbyTest, AHeadBouncesBackFromAWallAndFreezesInACombo) {
    Hero(-600.0f);
    Block(120.0f, 0.0f, 16.0f, 200.0f);
    BlobbyHead* head = Add(BlobbyHead({100.0f, 60.0f}, {12.0f, -10.0f}, nullptr));
    ASSERT_GT(StepUntil(20, [&] { return head->headSpeed.x < 0.0f; }), 0);
    const float x = head->box.x;
    Step(3);
    EXPECT_LT(head->box.x, x) << "it flies back the other way";
    // Setting comboState to 1 freezes the head. Its box must stay exactly where it was over the
    // next 5 steps.
    GameWide().comboState = 1;
    const GenericRect<float> frozen = head->box;
    Step(5);
    EXPECT_EQ(head->box.x, frozen.x);
    EXPECT_EQ(head->box.y, frozen.y);
}

TEST_F(BlobbyTest, AMakerDripsOnlyWhileNoneOfItsChildrenLives) {
    Floor();
    Hero(900.0f);
    struct Case {
        const char* what;
        int child;  // 0 none, 1 its blob, 2 its head, 3 a blob of no maker
        bool drips;
    } cases[] = {
        {"no child", 0, true}, {"its blob", 1, false}, {"its head", 2, false}, {"a tube's blob", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case puts a maker at (100, 20) and any child far off at x 500, so the child's
        // position plays no part. Only whose child it is matters.
        BlobbyMaker* maker = Add(BlobbyMaker(100.0f, 20.0f));
        GameObject* child = nullptr;
        if (c.child == 1 || c.child == 3)
            child = BlobAt(500.0f, c.child == 1 ? maker : nullptr);
        else if (c.child == 2)
            child = Add(BlobbyHead({500.0f, 0.0f}, {0.0f, -30.0f}, maker));
        bool dripped = false;
        // The loop stops at the first sign of a drip, either a falling drop or a sprite column
        // other than 0, or after 140 steps.
        for (int i = 0; i < 140 && !dripped; ++i) {
            Step();
            dripped = maker->dropFalling || maker->sprX != 0;
        }
        EXPECT_EQ(dripped, c.drips);
        // canSpawn is expected only when the maker dripped and no drop is still falling at the
        // moment the loop stopped.
        EXPECT_EQ(maker->canSpawn, c.drips && !maker->dropFalling);
        // The maker and its child are both killed so they cannot count as the next case's maker or
        // child.
        maker->Kill();
        if (child)
            child->Kill();
    }
}

TEST_F(BlobbyTest, ThreeDripsMakeAPuddleFromWhichItsBlobRises) {
    Floor();
    Hero(900.0f);
    BlobbyMaker* maker = Add(BlobbyMaker(100.0f, 20.0f));
    // Three drips can take many steps, so the test allows up to 600 for the first blob to appear.
    ASSERT_GT(StepUntil(600, [&] { return !Live<Blobby>().empty(); }), 0);
    // Once the blob has risen, the puddle's z is back at 0.
    EXPECT_EQ(maker->puddle.z, 0.0f);
    const Blobby* blob = Live<Blobby>()[0];
    EXPECT_EQ(blob->maker, maker);
    EXPECT_TRUE(blob->emerging);
    EXPECT_NEAR(maker->puddle.y, kFloor - 1.0f, 1.0f) << "the drips gathered on the floor";
}

// The tube stands at 100 and the hero starts at 300. Three steps at that distance must not trigger
// it.
TEST_F(BlobbyTest, ATubeShakesThenSpitsOneHeadOfNoMakerAtTheHero) {
    Floor();
    Creature* hero = Hero(300.0f);
    BlobbyTube* tube = Add(BlobbyTube(100.0f, kFloor - 32.0f));
    Step(3);
    EXPECT_FALSE(tube->triggered);
    // Moving the hero in to 160 makes the tube shake on the next step, while it stays in its
    // waiting state.
    hero->box.x = 160.0f;  // 58 between the centres: near enough to shake
    Step();
    EXPECT_TRUE(tube->triggered);
    EXPECT_GT(tube->shakeTimer, 0.0f);
    EXPECT_EQ(tube->todo, BlobbyTube::kWaiting);
    hero->box.x = 140.0f;  // 38: near enough to spit
    // At 38 apart the tube spits within 100 steps. The head has no maker and flies right, towards
    // the hero.
    ASSERT_GT(StepUntil(100, [&] { return tube->spat; }), 0);
    const auto heads = Live<BlobbyHead>();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(heads[0]->maker, nullptr);
    EXPECT_GT(heads[0]->headSpeed.x, 0.0f) << "straight at the hero on its right";
    ASSERT_GT(StepUntil(100, [&] { return tube->todo == BlobbyTube::kSpent; }), 0);
    Step(50);
    // Once the tube is spent, after 50 more steps exactly one head or one blob is alive in total,
    // since the head may already have become a blob.
    EXPECT_EQ(Live<BlobbyHead>().size() + Live<Blobby>().size(), 1u) << "it spits once";
}
