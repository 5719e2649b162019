// The bomber and its bomb: the fuse's shortening blinks, the blasts and
// whom they hurt, and the bomb a struck wind-up drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/actors/monsters/BlobWorld.h"

using namespace tarn::test;

namespace {

// Each test gets its own world through BlobWorld, which supplies the Add, Step, StepUntil, Live
// and Hero helpers that the builders and tests below call.
class StillBomberTest : public testing::Test, protected BlobWorld {
protected:
    // A bomber standing on the floor with its box's left edge at x.
    StillBomber* BomberAt(float x) {
        StillBomber prototype;
        prototype.box = {x - 8.0f, 0.0f, 0.0f, 0.0f};
        // The box starts with zero size, so the sprites have to be loaded before the next line can
        // read box.h to stand the bomber on the floor.
        prototype.LoadSprites();
        // Leaves the feet 0.05 above the floor, so the box starts clear of the floor block instead
        // of overlapping it.
        prototype.box.y = kFloor - prototype.box.h - 0.05f;
        // Tests must keep the returned pointer; the local prototype ends when this function
        // returns.
        return Add(prototype);
    }
    // A bomb resting on the floor at x.
    Bomb* BombAt(float x, StillBomber* thrower = nullptr) {
        // The int casts truncate, so BombAt(100.0f) starts the bomb with its top 8 above kFloor.
        return Add(Bomb(static_cast<int32_t>(x), static_cast<int32_t>(kFloor - 8.0f), {0.0f, 0.0f}, thrower));
    }
};

}  // namespace

TEST_F(StillBomberTest, TheFuseBlinksFasterAndFasterUntilItBlows) {
    Floor();
    Creature* hero = Hero(600.0f);
    Bomb* bomb = BombAt(100.0f);
    // The intervals between blinks; the last one, 0.2, ends in the blast.
    const float expected[] = {4.0f, 3.3f, 2.6f, 2.3f, 2.0f, 1.7f, 1.4f, 1.1f, 0.8f, 0.5f};
    std::vector<float> blinks;
    int frame = bomb->frame;
    float time = 0.0f;
    float last = 0.0f;
    // The expected intervals plus the final 0.2 add up to about 19.9, so the 40.0 cap only stops a
    // fuse that never ends.
    while (!bomb->IsDead() && time < 40.0f) {
        Step();
        time += kDt;
        // A frame change on the step that kills the bomb is not a blink, so the last interval
        // before the blast is checked on its own afterwards.
        if (bomb->frame != frame && !bomb->IsDead()) {
            frame = bomb->frame;
            blinks.push_back(time - last);
            last = time;
        }
    }
    ASSERT_TRUE(bomb->IsDead());
    ASSERT_EQ(blinks.size(), std::size(expected));
    for (size_t i = 0; i < blinks.size(); ++i)
        EXPECT_NEAR(blinks[i], expected[i], kDt + 0.01f) << "blink " << i;
    // It blows up when the last, shortest interval has run out.
    EXPECT_NEAR(time - last, 0.2f, kDt + 0.01f);
    EXPECT_TRUE(hero->damage.empty()) << "the hero stood out of the blast";
    EXPECT_EQ(state->LiveParticles().size(), 1u);
}

TEST_F(StillBomberTest, WhatABlastHurts) {
    Floor();
    struct Case {
        const char* what;
        float heroX;
        float bomberX;
        bool strike;  // struck, else touched by the hero
        size_t heroHits;
        bool throwerDies;
    } cases[] = {
        {"struck beside the hero and its thrower", 108.0f, 90.0f, true, 1, true},
        {"struck away from the hero", 300.0f, 90.0f, true, 0, true},
        {"struck away from its thrower", 108.0f, 300.0f, true, 1, false},
        {"touching the hero", 96.0f, 90.0f, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Creature* hero = Hero(c.heroX);
        StillBomber* bomber = BomberAt(c.bomberX);
        Bomb* bomb = BombAt(100.0f, bomber);
        // A strike comes from the hero's NotifyDamage; otherwise one Step lets the hero at 96
        // overlap the bomb at 100.
        if (c.strike)
            bomb->NotifyDamage(hero, 1);
        else
            Step();
        EXPECT_TRUE(bomb->IsDead());
        ASSERT_EQ(hero->damage.size(), c.heroHits);
        for (const auto& hit : hero->damage) {
            // Blast hits carry no source object, only the damage.
            EXPECT_EQ(hit.first, nullptr);
            EXPECT_EQ(hit.second, Bomb::kBlastDamage);
        }
        EXPECT_EQ(bomber->IsDead(), c.throwerDies) << "its own blast kills it, whatever its health";
        EXPECT_EQ(Live<HalfDead>().size(), c.throwerDies ? 2u : 0u);
        // The hero, the bomber and its fragments are cleared so the next case counts hits and
        // HalfDead pieces from zero.
        hero->Kill();
        bomber->Kill();
        for (HalfDead* piece : Live<HalfDead>())
            piece->Kill();
    }
}

TEST_F(StillBomberTest, BlowsThatKillABomber) {
    Floor();
    Hero(600.0f);
    struct Case {
        std::vector<int> blows;
        int health;  // left; 0 dead
    } cases[] = {
        {{5}, 0}, {{1, 1, 1}, 0}, {{1, 1}, 1}, {{Monster::kDashBlow}, 3}, {{2, 5}, 0},
    };
    for (const Case& c : cases) {
        StillBomber* bomber = BomberAt(100.0f);
        for (int blow : c.blows)
            bomber->NotifyDamage(nullptr, blow);
        SCOPED_TRACE(std::to_string(c.blows.size()) + " blows, the first " + std::to_string(c.blows[0]));
        // A blow larger than the health left can push it below zero, so the value is clamped; {1,
        // 1} leaving 1 shows a starting health of 3, and the dash blow takes none.
        EXPECT_EQ(std::max(bomber->health, 0), c.health);
        // The bomber ends in kHurt whether the blows killed it or not.
        EXPECT_EQ(bomber->todo, StillBomber::kHurt);
        bomber->Kill();
    }
}

TEST_F(StillBomberTest, ItThrowsAtANearHeroAndDropsABombWhenStruckWindingUp) {
    Floor();
    Creature* hero = Hero(200.0f);
    StillBomber* bomber = BomberAt(100.0f);
    // With no delay left, the first Step lets it act at once.
    bomber->AttackDelay = 0.0f;
    Step();
    ASSERT_EQ(bomber->sprY, StillBomber::kWindUpRow) << "the hero is within reach";
    EXPECT_EQ(bomber->dir, 0) << "it faces the hero on its right";
    ASSERT_GT(StepUntil(200, [&] { return !Live<Bomb>().empty(); }), 0);
    Bomb* thrown = Live<Bomb>()[0];
    EXPECT_EQ(thrown->launchVelocity.x, 6.0f);
    EXPECT_EQ(thrown->thrower, bomber);
    // The bomb is removed so that Live<Bomb>() is empty again for the second half.
    thrown->Kill();

    bomber->AttackDelay = 0.0f;
    bomber->todo = StillBomber::kWaiting;
    hero->box.x = 150.0f;
    ASSERT_GT(StepUntil(200, [&] { return bomber->sprY == StillBomber::kWindUpRow; }), 0);
    // A hit during the wind-up throws nothing at once; the bomb only appears a few steps later.
    bomber->NotifyDamage(hero, 1);
    EXPECT_TRUE(Live<Bomb>().empty());
    // The bomb falls at its next walking update, once the knock-back is over.
    ASSERT_GT(StepUntil(20, [&] { return !Live<Bomb>().empty(); }), 0);
    const auto dropped = Live<Bomb>();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]->launchVelocity.x, 0.0f);
    EXPECT_NEAR(dropped[0]->box.x, bomber->box.x, 1.0f);
}
