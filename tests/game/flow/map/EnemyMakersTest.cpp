// The map names of the fixed and flying enemies make their classes at the
// cell's pixel position, with the cell's numbers where a class takes them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/flow/map/ActorFactories.h"
#include "tests/game/actors/monsters/EnemyWorld.h"

using namespace tarn::test;

// Each map name is made at cell (2, 3), pixel (32, 48), with its two numbers; the type is checked,
// then a few fields of the class. The turret's x of 36 and the wallie's y of 56 show how far those
// classes move from that cell position.
TEST(EnemyMakers, EachMapNameMakesItsClass) {
    EnemyWorld world;
    struct Case {
        const char* name;
        int32_t s0;
        int32_t s1;
        int32_t type;
        std::function<bool(GameObject*)> check;
    };
    auto monster = [](GameObject* made) { return static_cast<Monster*>(made); };
    const Case cases[] = {
        {"turret", 0, 0, TypeId<Turret>(),
         [&](GameObject* m) { return monster(m)->dir == 0 && m->box.x == 36.0f && m->box.h == 20.0f; }},
        {"turret1", 0, 0, TypeId<Turret>(), [&](GameObject* m) { return monster(m)->dir == 1 && m->box.x == 32.0f; }},
        {"copter", 0, 0, TypeId<CopterBot>(),
         [](GameObject* m) { return static_cast<CopterBot*>(m)->home.x == 32.0f && m->box.w == 14.0f; }},
        {"dashbird", 0, 0, TypeId<DashBird>(), [&](GameObject* m) { return monster(m)->todo == 1337; }},
        {"caterpilar", 0, 0, TypeId<Caterpilar>(),
         [](GameObject* m) { return static_cast<Caterpilar*>(m)->shellOn && m->solid; }},
        {"wallie", 2, 0, TypeId<RotateTurret>(),
         [&](GameObject* m) { return monster(m)->sprY == 2 && m->box.y == 56.0f; }},
        {"bulleteye", 0, 0, TypeId<NastyEye>(), [](GameObject* m) { return m->hasPerspective() == -999; }},
        {"lava-fish", 20, 3, TypeId<Arapaima>(),
         [](GameObject* m) {
             // The lava fish takes its first number (20) as jumpReload and its second (3) as
             // jumpBoost.
             auto* fish = static_cast<Arapaima*>(m);
             return fish->jumpReload == 20.0f && fish->jumpBoost == 3 && fish->canForceUpdate();
         }},
        {"engole-left", 0, 0, TypeId<Succinator>(),
         [](GameObject* m) { return static_cast<Succinator*>(m)->dir == 1 && !static_cast<Succinator*>(m)->spits; }},
        {"cospe-right", 0, 0, TypeId<Succinator>(),
         [](GameObject* m) { return static_cast<Succinator*>(m)->dir == 0 && static_cast<Succinator*>(m)->spits; }},
    };
    for (const Case& c : cases) {
        // Both cell numbers are passed to every class, and only some use them.
        GameObject* made = CreateCreature(2, 3, c.name, c.s0, c.s1);
        // An unknown name stops the test here, with the name in the message.
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->typeNumber, c.type) << c.name;
        EXPECT_TRUE(c.check(made)) << c.name;
        // Each enemy is killed once its checks are done.
        made->Kill();
    }
}
