// The makers by name: the script's answers for monsters and bosses no
// class makes, and the placeholder boss.
#include <gtest/gtest.h>

#include "tests/game/flow/map/SpawnFixtures.h"

using namespace tarn::test;

TEST(ActorFactories, AMonsterTheScriptMakes) {
    struct Case {
        const char* script;
        bool reported;
    };
    const Case cases[] = {
        {"onMakeMonster = nil", true},
        {"function onMakeMonster(x, y, name, a, b) seen = x .. ',' .. y .. ',' .. name .. ',' .. a .. ',' .. b "
         "return true end",
         false},
        {"function onMakeMonster() seen = 'asked' return false end", true},
        {"function onMakeMonster() seen = 'asked' end", true},
        {"function onMakeMonster() error('broken') end", true},
    };
    SpawnWorld world("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        world.lua.Run(c.script);
        LogCapture log;
        EXPECT_EQ(CreateCreature(12, 5, "bird", 3, 4), nullptr);
        EXPECT_EQ(log.Take().find("Unknow mob-string on map. Named [bird] at 12 : 5\n") != std::string::npos,
                  c.reported);
        if (!c.reported) {
            EXPECT_EQ(world.lua.Text("seen"), "192,80,bird,3,4");
        }
    }
}

TEST(ActorFactories, ABossNoClassMakes) {
    SpawnWorld world("function onMakeBoss(x, y, kind, text) if kind == 'scripted' then return true end end");
    int placeholders = 0;
    GetActorMakers().placeholderBoss = [&](float x, float y) -> GameObject* {
        ++placeholders;
        return world.level.Add(Creature({x, y, 32.0f, 32.0f}));
    };
    // No script boss: the placeholder, activated from the map.
    LogCapture log;
    GameObject* first = CreateBoss(64, 32, "free", true, "");
    const std::string said = log.Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(first->box.x, 64.0f);
    EXPECT_NE(said.find("Trying to summon a boss. But there is no call for onMakeBoss on lua. So its empty\n"
                        "Activated boss from map: free\n"),
              std::string::npos);
    EXPECT_EQ(GameWide().activeBoss, first);
    // With a boss active, no second placeholder: the last script boss, none.
    EXPECT_EQ(CreateBoss(64, 32, "free", true, ""), nullptr);
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(GameWide().activeBoss, first);
    // A script that answers true gives the script boss it made (here none,
    // so the active boss stays).
    GameWide().activeBoss = nullptr;
    EXPECT_EQ(CreateBoss(0, 0, "scripted", true, ""), nullptr);
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(GameWide().activeBoss, nullptr);
    // Not from the map: made, not activated.
    EXPECT_NE(CreateBoss(0, 0, "other", false, ""), nullptr);
    EXPECT_EQ(GameWide().activeBoss, nullptr);
}
