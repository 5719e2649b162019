// The wind mouth pushes the hero only inside its narrow cone, harder the
// nearer he is, within a floor and a ceiling of force.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

namespace {

// A mouth whose box centre is (12, 10): its mouth point is (20, 8) facing
// left and (4, 8) facing right.
const GenericRect<float> kMouth{0.0f, 0.0f, 24.0f, 20.0f};

// A zero-size rect makes the hero's box a single point, so the distance and the angle are measured
// to that point.
GenericRect<float> PointAt(float x, float y) {
    return {x, y, 0.0f, 0.0f};
}

// Places a point reach away from the mouth point (eyeX, 8) at the given angle, measured in screen
// axes where y grows downwards; Polar(20, 190, 50) is about (-29.2, -0.7), 10 degrees above
// straight left.
GenericRect<float> Polar(float eyeX, float degrees, float reach) {
    const float a = degrees * 3.14159265f / 180.0f;
    return PointAt(eyeX + reach * std::cos(a), 8.0f + reach * std::sin(a));
}

}  // namespace

TEST(Succinator, WindActsInsideTheConeAndItsForceIsClamped) {
    struct Case {
        const char* what;
        int32_t dir;
        bool spits;
        GenericRect<float> hero;
        float wind;
    };
    // The force is 4 * (exp(1 - (d/140)^2) - 1), clamped to [1.2, 4.8]: at d 10 it is 6.8, so 4.8;
    // at d 100 it is about 2.53; at d 125 it is 0.9, so 1.2. Spitting flips the sign.
    const Case cases[] = {
        {"close, sucking towards a mouth facing left", 1, false, PointAt(10.0f, 8.0f), 4.8f},
        {"close, blown away from it", 1, true, PointAt(10.0f, 8.0f), -4.8f},
        {"close, sucking towards a mouth facing right", 0, false, PointAt(14.0f, 8.0f), -4.8f},
        {"100 pixels away", 1, false, PointAt(-80.0f, 8.0f), 4.0f * (std::exp(1.0f - (100.0f / 140.0f) * (100.0f / 140.0f)) - 1.0f)},
        {"125 pixels away: the least force", 1, false, PointAt(-105.0f, 8.0f), 1.2f},
        {"beyond 128 pixels", 1, false, PointAt(-109.0f, 8.0f), 0.0f},
        {"10 degrees off, facing left", 1, false, Polar(20.0f, 190.0f, 50.0f), 4.8f},
        {"12 degrees off, facing left", 1, false, Polar(20.0f, 192.0f, 50.0f), 0.0f},
        {"10 degrees off across 0, facing right", 0, true, Polar(4.0f, 350.0f, 50.0f), 4.8f},
        {"12 degrees off, facing right", 0, true, Polar(4.0f, 348.0f, 50.0f), 0.0f},
        {"behind the mouth", 1, false, PointAt(40.0f, 8.0f), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Succinator::WindOn(kMouth, c.dir, c.spits, c.hero), c.wind, 1e-3f) << c.what;
}

TEST(Succinator, OnlyTheBlowingRowSetsTheHerosWind) {
    EnemyWorld world;
    Succinator mouth(100.0f, 100.0f, true, false, 16);
    EnemyStandIn hero({mouth.box.x - 20.0f, mouth.box.y + mouth.box.h / 2.0f - 2.0f, 0.0f, 0.0f});
    SetCurrentPlayer(&hero);
    struct Case {
        int32_t todo;
        int32_t row;
        bool blows;
    };
    const Case cases[] = {{Succinator::kIdle, 0, false}, {Succinator::kIdle, 3, true}, {Succinator::kOpening, 1, false}};
    for (const Case& c : cases) {
        // The wind is cleared for each case, so one that blows cannot make a later case pass.
        hero.wind = 0.0f;
        mouth.todo = c.todo;
        mouth.sprY = c.row;
        mouth.checkDelay = 1.0f;
        float sx = 0.0f;
        float sy = 0.0f;
        mouth.MyBehavior(EnemyWorld::kDt, &sx, &sy);
        EXPECT_EQ(hero.wind > 0.0f, c.blows) << "row " << c.row;
        EXPECT_EQ(mouth.canRenderFx, c.blows) << "row " << c.row;
    }
    SetCurrentPlayer(nullptr);
    mouth.NotifyDamage(nullptr, Monster::kDashBlow);
    // The dash blow leaves the mouth's health unchanged.
    EXPECT_EQ(mouth.health, 6);
}
