// The shots' common frame: when a shot is over, what it is, and whom it may
// hurt.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "game/actors/projectiles/Projectile.h"
#include "tests/game/actors/blocks/BlockWorld.h"

using namespace tarn::test;

namespace {
// A shot class of the tests, flying from (x, y).
class Dart : public Projectile {
public:
    static constexpr const char* kTypeName = "Dart";
    Dart() { OBJ_REGISTER(); }
    Dart(float x, float y) : Dart() {
        box = {x, y, 4.0f, 4.0f};
        origin = {x, y};
        dead = false;
    }
};

class Pebble : public Projectile {
public:
    static constexpr const char* kTypeName = "Pebble";
    Pebble() { OBJ_REGISTER(); }
};
}  // namespace

TEST(Projectile, DefaultsAndTypes) {
    Projectile plain;
    EXPECT_TRUE(plain.IsDead());
    EXPECT_EQ(plain.owner, nullptr);
    EXPECT_EQ(plain.maxDistance, 180.0f);
    EXPECT_TRUE(plain.canForceUpdate());
    EXPECT_EQ(plain.hasPerspective(), 0);
    EXPECT_FALSE(plain.canForceRender());
    EXPECT_EQ(TypeRegistry::GetInstance().NameOf(TypeId<Projectile>()), "Projectile");

    Dart dart(0.0f, 0.0f);
    EXPECT_FALSE(dart.IsDead());
    dart.Kill();
    EXPECT_TRUE(dart.IsDead());
    EXPECT_TRUE(Dart().IsDead());
    EXPECT_TRUE(dart.Is(TypeId<Dart>()));
    EXPECT_TRUE(dart.Is(TypeId<Projectile>()));
    EXPECT_TRUE(Pebble().Is(TypeId<Projectile>()));
    EXPECT_FALSE(dart.Is(TypeId<Pebble>()));
    EXPECT_FALSE(dart.Is(TypeId<CollisionBlock>()));
}

TEST(Projectile, OverByFlagDistanceOrLeavingTheZone) {
    Camera::GetInstance().updateZone = {0, 0, 100, 50};
    struct Case {
        float x, y;
        float maxDistance;
        bool dieOffScreen;
        bool dead;
    };
    // Launched from (10, 10), 4 x 4: its centre is 2 off the corner in
    // each direction.
    const Case cases[] = {
        {10.0f, 10.0f, 180.0f, false, false},
        {28.0f, 8.0f, 20.0f, false, true},   // centre (30, 10): exactly 20 away
        {27.0f, 8.0f, 20.0f, false, false},  // 19 away
        {500.0f, 10.0f, 1000.0f, false, false},
        {100.0f, 50.0f, 1000.0f, true, false},  // on the zone's right and bottom edges
        {100.5f, 10.0f, 1000.0f, true, true},
        {10.0f, 50.5f, 1000.0f, true, true},
        {-0.5f, 10.0f, 1000.0f, true, true},    // its box still overlaps the zone
        {0.0f, 0.0f, 1000.0f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Dart dart(10.0f, 10.0f);
        dart.box.x = c.x;
        dart.box.y = c.y;
        dart.maxDistance = c.maxDistance;
        dart.dieOffScreen = c.dieOffScreen;
        EXPECT_EQ(dart.IsDead(), c.dead);
    }
    // A shot at rest is half its diagonal away from its corner.
    Dart tiny(0.0f, 0.0f);
    tiny.maxDistance = 2.0f;
    EXPECT_TRUE(tiny.IsDead());
}

TEST(Projectile, WhomItMayHurt) {
    Dart owner(0.0f, 0.0f);  // a shot's side can be another shot class
    Creature enemy({0.0f, 0.0f, 8.0f, 8.0f});
    Creature ally({0.0f, 0.0f, 8.0f, 8.0f});
    Projectile plain;  // of the owner's side: every shot is a Projectile
    struct Case {
        GameObject* owner;
        GameObject* target;
        bool dead;
        bool can;
    };
    const Case cases[] = {
        {nullptr, &enemy, false, true}, {nullptr, nullptr, false, true}, {&enemy, nullptr, false, true},
        {nullptr, &enemy, true, false}, {&enemy, &enemy, false, false},  {&enemy, &ally, false, false},
        {&owner, &enemy, false, true},  {&owner, &plain, false, false}, {&enemy, &owner, false, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        Dart shot(0.0f, 0.0f);
        shot.owner = c.owner;
        shot.dead = c.dead;
        EXPECT_EQ(shot.CanDamage(c.target), c.can);
    }
}
