// The robots and the missile as the map, the pools and the triggers make
// them: by map name with the values the map gives, by class name for the
// level's pools, and the missile maker that triggers and bosses fire with.
#include <gtest/gtest.h>

#include <string>

#include "game/actors/projectiles/BulletBig.h"
#include "game/actors/projectiles/Missile.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "game/flow/map/ActorFactories.h"
#include "objects/pool/PoolClassRegistry.h"
#include "tests/game/actors/monsters/RobotFixture.h"

using namespace tarn::test;

namespace {
using RobotMakersTest = RobotTest;
}  // namespace

// Each creature maker is called with the cell at pixel 32,64 and both numbers 0. The made robot
// must be a Monster of the expected type, class number, health and starting action, placed at x 32
// and moved up from the cell's y: to 48, or to 56 for the heavy robots. Both heavy names make the
// same type.
TEST_F(RobotMakersTest, TheMapMakesEachRobotByItsName) {
    const ActorMakers makers = DefaultActorMakers();
    struct Case {
        const char* name;
        int32_t type;
        int32_t classNumber;
        int32_t health;
        int32_t todo;
        float boxY;  // for the cell at pixel y 64
        bool comboSign;
    } cases[] = {
        {"ranged", TypeId<Ranged>(), 0, 1, Ranged::kPatrol, 48.0f, false},
        {"melee", TypeId<MeleeBot>(), 1, 3, MeleeBot::kChase, 48.0f, true},
        {"ranged-still", TypeId<StillRanged>(), 3, 1, Ranged::kPatrol, 48.0f, false},
        {"heavy1", TypeId<HeavyRanged>(), 4, 5, HeavyRanged::kStand, 56.0f, true},
        {"heavywall", TypeId<HeavyRanged>(), 4, 5, HeavyRanged::kStand, 56.0f, true},
        {"pyro", TypeId<PyroBot>(), 15, 3, PyroBot::kWalk, 48.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = makers.creatures.find(c.name);
        ASSERT_NE(found, makers.creatures.end());
        auto* robot = dynamic_cast<Monster*>(found->second(32.0f, 64.0f, 0, 0));
        ASSERT_NE(robot, nullptr);
        EXPECT_EQ(robot->typeNumber, c.type);
        EXPECT_EQ(robot->classNumber, c.classNumber);
        EXPECT_EQ(robot->health, c.health);
        EXPECT_EQ(robot->todo, c.todo);
        EXPECT_EQ(robot->box.x, 32.0f);
        EXPECT_EQ(robot->box.y, c.boxY);
        EXPECT_EQ(robot->chanceDirOnAttack, c.comboSign);
        EXPECT_FALSE(robot->solid);
    }
}

TEST_F(RobotMakersTest, TheLevelsPoolsKnowTheClassesAndTriggersFireRealMissiles) {
    // Registering the level's pool classes must make each robot, the missile and the big bullet
    // known by its class name.
    RegisterLevelPoolClasses();
    for (const char* name : {"Ranged", "StillRanged", "MeleeBot", "PyroBot", "HeavyRanged", "Missile", "BulletBig"})
        EXPECT_TRUE(PoolClassRegistry::GetInstance().Knows(name)) << name;

    // The pool of two Missiles comes before the missile maker is called.
    state->poolManager.AddPool<Missile>(2);
    const ActorMakers makers = DefaultActorMakers();
    ASSERT_TRUE(makers.missile);
    MissileLaunch launch;
    launch.at = {40.0f, 30.0f};
    launch.launcher = boss;
    launch.target = stand;
    launch.turnRate = 13.0f;
    launch.speed = 23.0f;
    launch.angle = 0.5f;
    launch.delay = 5.0f;
    launch.homingTime = 30.0f;
    // Each launch value lands in its own missile field: turnRate in steering.x, speed in
    // steering.y, angle in heading, delay in launchDelay. The missile comes out alive, not large
    // and not passing through.
    auto* missile = dynamic_cast<Missile*>(makers.missile(launch));
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(missile->box.x, 40.0f);
    EXPECT_EQ(missile->box.y, 30.0f);
    EXPECT_EQ(missile->launcher, boss);
    EXPECT_EQ(missile->target, stand);
    EXPECT_EQ(missile->steering.x, 13.0f);
    EXPECT_EQ(missile->steering.y, 23.0f);
    EXPECT_EQ(missile->heading, 0.5f);
    EXPECT_EQ(missile->launchDelay, 5.0f);
    EXPECT_EQ(missile->homingTime, 30.0f);
    EXPECT_FALSE(missile->passThrough);
    EXPECT_FALSE(missile->large);
    EXPECT_FALSE(missile->IsDead());
}
