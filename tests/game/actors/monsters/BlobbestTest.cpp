// The Blobbest: its arena closes once and opens at its death, its big head
// counts its bounces, and only the hero's strike on the big head kills it.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "objects/collision/RectGeometry.h"
#include "tests/game/actors/monsters/BlobWorld.h"

using namespace tarn::test;

namespace {

class BlobbestTest : public testing::Test, protected BlobWorld {
protected:
    // A Blobbest underground (as after its dive) at x, its head not yet
    // spat.
    Blobbest* HiddenBlobbest(float x) {
        Blobbest* boss = Add(Blobbest(x, kFloor));
        boss->hidden = true;
        // Pushed down by kUnderground from its floor place, as a dive leaves it; once it comes up,
        // the tests expect its top at kFloor - 16 again.
        boss->box.y += Blobbest::kUnderground;
        return boss;
    }
    // The head's first ground contact: it leaves the floor going up.
    void StepToFirstBounce(BlobbestHead* head) {
        // Upward speed is negative, so the first frame with a negative y speed is the first
        // bounce; StepUntil gives -1 after 100 frames, which fails here.
        ASSERT_GT(StepUntil(100, [&] { return head->headSpeed.y < 0.0f; }), 0);
    }
};

}  // namespace

TEST_F(BlobbestTest, TheArenaClosesOnceAndOpensAtItsDeath) {
    Floor(5800.0f);
    Creature* hero = Hero(5700.0f);
    // Read before the boss exists, to compare with the speed the boss saves when it takes the
    // camera over.
    const float cameraSpeed = Camera::GetInstance().speed;
    Blobbest* boss = Add(Blobbest(5780.0f, kFloor));
    EXPECT_EQ(Live<BlobbestBlob>().size(), 3u) << "it comes with its three blobs";
    // Three frames with the hero at 5700 do not close the arena: only the floor block is live.
    Step(3);
    EXPECT_FALSE(boss->arenaClosed);
    EXPECT_EQ(Live<CollisionBlock>().size(), 1u);

    // Two frames at each of three places, one of them crossed twice; the count of five blocks
    // below shows the walls were built only once.
    for (const float x : {5728.0f, 5700.0f, 5750.0f}) {
        hero->box.x = x;
        Step(2);
    }
    EXPECT_TRUE(boss->arenaClosed);
    EXPECT_TRUE(boss->gathering);
    const auto blocks = Live<CollisionBlock>();
    ASSERT_EQ(blocks.size(), 5u) << "the floor and four walls, built once";
    ASSERT_EQ(boss->arenaBlocks.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(boss->arenaBlocks[i]->box.x, Blobbest::kArenaWalls[i][0]);
        EXPECT_EQ(boss->arenaBlocks[i]->box.y, Blobbest::kArenaWalls[i][1]);
        EXPECT_TRUE(boss->arenaBlocks[i]->solid);
    }
    const Camera& camera = Camera::GetInstance();
    EXPECT_EQ(camera.GetFollowRect(), &camera.followRectangle);
    EXPECT_EQ(camera.speed, 7.0f);
    EXPECT_EQ(boss->savedCameraSpeed, cameraSpeed);

    // No source, only the head-struck code: that alone kills it, and its four walls die with it,
    // leaving just the floor.
    boss->NotifyDamage(nullptr, Blobbest::kHeadStruck);
    EXPECT_TRUE(boss->IsDead());
    EXPECT_EQ(Live<CollisionBlock>().size(), 1u) << "the walls went with it";
}

TEST_F(BlobbestTest, FourCountedBouncesBringItUpWhereTheHeadIs) {
    Floor();
    Hero(-800.0f);
    Blobbest* boss = HiddenBlobbest(400.0f);
    BlobbestHead* head = Add(BlobbestHead({100.0f, 40.0f}, {6.0f, 0.0f}, boss, false, false));
    int counted = 0;
    int lastFrame = 0;
    float lastX = 0.0f;
    // Bounded at 3000 frames and stopped when the head dies; lastX is read before each step, so it
    // holds where the head was during the update in which it died.
    for (int i = 0; i < 3000 && !head->IsDead(); ++i) {
        lastX = head->box.x;
        Step();
        // A change of frame is a counted bounce, and each must add exactly one.
        if (head->frame != lastFrame) {
            EXPECT_EQ(head->frame, lastFrame + 1);
            ++counted;
            lastFrame = head->frame;
        }
    }
    ASSERT_TRUE(head->IsDead());
    EXPECT_EQ(counted, 4);
    EXPECT_EQ(head->droppedBlobs.size(), 3u) << "a blob at each bounce but the last";
    EXPECT_FALSE(boss->hidden);
    EXPECT_TRUE(boss->gathering);
    EXPECT_NEAR(boss->box.x, lastX, 10.0f);
    EXPECT_EQ(boss->box.y, kFloor - 16.0f);
}

TEST_F(BlobbestTest, TheBounceThatBringsItUpStillMovesTheHeadAndHitsTheHero) {
    Floor();
    Creature* hero = Hero(96.0f);
    Blobbest* boss = HiddenBlobbest(400.0f);
    BlobbestHead* head = Add(BlobbestHead({100.0f, kFloor - 30.0f}, {0.0f, 0.0f}, boss, false, false));
    // One short of kLastFrame, so the next counted bounce is its last.
    head->frame = BlobbestHead::kLastFrame - 1;
    // What the head and the hero were before the update in which it ends.
    GenericRect<float> before{};
    // Run after each step: while the head lives it keeps that frame's box and clears the hero's
    // damage, so at its death before holds the box of one update earlier and damage holds only the
    // final update's blows.
    ASSERT_GT(StepUntil(100,
                        [&] {
                            if (head->IsDead())
                                return true;
                            before = head->box;
                            hero->damage.clear();
                            return false;
                        }),
              0);
    EXPECT_FALSE(boss->hidden);
    EXPECT_EQ(boss->box.x, before.x) << "up where the head was before its last move";
    // It leaves the ground at the bounce speed of its last size.
    EXPECT_NEAR(head->box.y, before.y + (4.0f * 1.2f - 13.0f) * kDt, 1e-4f);
    ASSERT_EQ(hero->damage.size(), 1u);
    EXPECT_EQ(hero->damage[0], std::make_pair(static_cast<GameObject*>(head), BlobbestHead::kTouchDamage));
}

TEST_F(BlobbestTest, ABounceOntoItsOwnBlobDoesNotCount) {
    Floor();
    Hero(-800.0f);
    for (const bool onBlob : {false, true}) {
        SCOPED_TRACE(onBlob ? "onto its blob" : "onto the floor");
        Blobbest* boss = HiddenBlobbest(400.0f);
        BlobbestHead* head = Add(BlobbestHead({100.0f, 40.0f}, {0.0f, 0.0f}, boss, false, false));
        if (onBlob) {
            // At x 106 with its top 4 above the floor it lies under the head falling at x 100;
            // pushed into droppedBlobs, it counts as the head's own.
            BlobbestBlob* blob = Add(BlobbestBlob(106.0f, kFloor, boss));
            blob->box.y = kFloor - 4.0f;
            head->droppedBlobs.push_back(blob);
        }
        StepToFirstBounce(head);
        EXPECT_EQ(head->frame, onBlob ? 0 : 1);
        // Onto the floor the bounce drops one blob; onto its blob it drops none, leaving the one
        // added above.
        EXPECT_EQ(head->droppedBlobs.size(), 1u);
        // Everything from this case is killed so the next case's Live counts start clean.
        boss->Kill();
        head->Kill();
        for (BlobbestBlob* blob : Live<BlobbestBlob>())
            blob->Kill();
    }
}

TEST_F(BlobbestTest, OnlyTheHerosStrikeOnTheBigHeadKillsIt) {
    Floor();
    Creature* hero = Hero(-800.0f);
    struct Case {
        const char* what;
        bool small;
        bool byHero;
        bool kills;
    } cases[] = {
        {"the hero strikes a small head", true, true, false},
        {"something else strikes the big head", false, false, false},
        {"the hero strikes the big head", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Blobbest* boss = HiddenBlobbest(400.0f);
        BlobbestHead* head = Add(BlobbestHead({100.0f, 40.0f}, {0.0f, 0.0f}, boss, c.small, false));
        // The boss stands for a blow from anything but the hero.
        head->NotifyDamage(c.byHero ? static_cast<GameObject*>(hero) : boss, 1);
        EXPECT_EQ(head->IsDead(), c.kills);
        EXPECT_EQ(boss->IsDead(), c.kills);
        boss->Kill();
        head->Kill();
    }
}

TEST_F(BlobbestTest, ItsDiveSpitsTheHeadClearOfAWallBesideIt) {
    Floor();
    Hero(200.0f);
    // A wall from x 120 to 136, floor to top, just right of the boss at 104.
    CollisionBlock* wall = Block(120.0f, 0.0f, 16.0f, kFloor);
    Blobbest* boss = Add(Blobbest(104.0f, kFloor));
    boss->box.y = kFloor - boss->box.h - 0.05f;
    boss->todo = Blobbest::kDive;
    boss->sprY = 2;
    boss->sprX = 5;
    boss->SprDelay = 10.0f;
    // The state set above makes a single step finish the dive and spit the head.
    Step();
    EXPECT_TRUE(boss->hidden);
    const auto heads = Live<BlobbestHead>();
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_FALSE(RectsOverlap(heads[0]->box, wall->box)) << "placed at the size it flies with";
    EXPECT_EQ(heads[0]->box.w, 28.0f);
    const float x = heads[0]->box.x;
    Step(5);
    EXPECT_NE(heads[0]->box.x, x) << "it flies, not stuck";
}
