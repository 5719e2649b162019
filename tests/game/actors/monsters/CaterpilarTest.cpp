// The crawler's shell breaks at its last point of health, and a crawler
// without it keeps its distance.
#include <gtest/gtest.h>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

// Each case gives a fresh crawler facing dir 1 a set health and one hit. Only 2 to 1 breaks the
// shell and makes it spiky. A hit from 3 straight to 0 kills it with two fragments, but the shell
// is still on. The dash blow at 4 and a hit of 0 at 1 change nothing.
TEST(Caterpilar, TheShellBreaksWhenAHitLeavesOnePoint) {
    EnemyWorld world;
    struct Case {
        const char* what;
        int32_t health;
        int32_t hit;
        bool broken;
        bool dead;
        size_t fragments;
    };
    const Case cases[] = {
        {"2 to 1", 2, 1, true, false, 2},
        {"3 straight to 0", 3, 3, false, true, 2},
        {"the dash blow", 4, Monster::kDashBlow, false, false, 0},
        {"a hit of nothing at 1", 1, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        Caterpilar* crawler = world.Add(Caterpilar(100.0f, 100.0f));
        crawler->health = c.health;
        crawler->dir = 1;
        // Fragments are counted as the rise over this baseline.
        const size_t before = world.Live<HalfDead>().size();
        crawler->NotifyDamage(nullptr, c.hit);
        EXPECT_EQ(crawler->shellOn, !c.broken) << c.what;
        EXPECT_EQ(crawler->spiky, c.broken) << c.what;
        EXPECT_EQ(crawler->IsDead(), c.dead) << c.what;
        EXPECT_EQ(world.Live<HalfDead>().size() - before, c.fragments) << c.what;
        if (c.broken) {
            // Breaking the shell also turns the crawler from dir 1 to dir 0.
            EXPECT_EQ(crawler->dir, 0);
        }
        crawler->Kill();
        // The fragments are cleared so the next case's count starts clean.
        for (HalfDead* piece : world.Live<HalfDead>())
            piece->Kill();
    }
}

// The crawler is a stack object, not in a pool, and MyBehavior is called on it directly once per
// case. The block at y 104 lies under it.
TEST(Caterpilar, WithoutItsShellItAttacksOnlyBeyondThirtySixPixels) {
    EnemyWorld world;
    world.Block(0.0f, 104.0f, 400.0f, 16.0f);
    struct Case {
        bool shell;
        float gap;
        bool attacks;
    };
    // With its shell it attacks at 30 but not at 70. Without it, the table brackets the range: 30
    // no, 50 and 68 yes, 70 no.
    const Case cases[] = {{true, 30.0f, true},   {false, 30.0f, false}, {false, 50.0f, true},
                          {false, 68.0f, true},  {false, 70.0f, false}, {true, 70.0f, false}};
    for (const Case& c : cases) {
        Caterpilar crawler(100.0f, 100.0f);
        crawler.shellOn = c.shell;
        crawler.AttackDelay = 0.0f;
        const float cx = crawler.box.x + crawler.box.w / 2.0f;
        const float cy = crawler.box.y + crawler.box.h / 2.0f;
        // The hero is a point placed gap pixels to the right of the crawler's centre, at the same
        // height.
        EnemyStandIn hero({cx + c.gap, cy, 0.0f, 0.0f});
        SetCurrentPlayer(&hero);
        float sx = 0.0f;
        float sy = 0.0f;
        crawler.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        EXPECT_EQ(crawler.Attacking, c.attacks) << "shell " << c.shell << " gap " << c.gap;
        if (c.attacks) {
            // dir 0 faces right, towards the hero on that side.
            EXPECT_EQ(crawler.dir, 0) << "it faces the hero";
        }
    }
    // The current player is cleared because the hero was a local in the loop and no longer exists.
    SetCurrentPlayer(nullptr);
}
