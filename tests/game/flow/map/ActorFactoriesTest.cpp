// The makers by name: the script's answers for monsters and bosses no
// class makes, and the placeholder boss.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/actors/bosses/EmptyBoss.h"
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
        // Every case runs in the same Lua world, so each script replaces the onMakeMonster left by
        // the case before.
        world.lua.Run(c.script);
        // A fresh capture per case, so Take returns only what this CreateCreature call logged.
        LogCapture log;
        // CreateCreature returns null in every case; only a script answer of true (the second
        // case) keeps the unknown-name report out of the log.
        EXPECT_EQ(CreateCreature(12, 5, "bird", 3, 4), nullptr);
        EXPECT_EQ(log.Take().find("Unknow mob-string on map. Named [bird] at 12 : 5\n") != std::string::npos,
                  c.reported);
        if (!c.reported) {
            // The script gets pixel coordinates: cell (12, 5) at 16 per cell gives 192 and 80,
            // with the name and both numbers passed unchanged.
            EXPECT_EQ(world.lua.Text("seen"), "192,80,bird,3,4");
        }
    }
}

TEST(ActorFactories, ABossNoClassMakes) {
    SpawnWorld world("function onMakeBoss(x, y, kind, text) if kind == 'scripted' then return true end end");
    int placeholders = 0;
    // Replaces the shared placeholder maker with one that counts its calls and adds a 32 x 32
    // creature where it is asked.
    GetActorMakers().placeholderBoss = [&](float x, float y) -> GameObject* {
        ++placeholders;
        return world.level.Add(Creature({x, y, 32.0f, 32.0f}));
    };
    // No script boss: the placeholder, activated from the map.
    LogCapture log;
    // The last argument true marks the boss as coming from the map, which is what makes it the
    // active boss.
    GameObject* first = CreateBoss(64, 32, "free", true, "");
    const std::string said = log.Take();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(placeholders, 1);
    // The 64 given reaches the placeholder unscaled, unlike the monster's cell coordinates in the
    // test above.
    EXPECT_EQ(first->box.x, 64.0f);
    EXPECT_NE(said.find("Trying to summon a boss. But there is no call for onMakeBoss on lua. So its empty\n"
                        "Activated boss from map: free\n"),
              std::string::npos);
    EXPECT_EQ(GameWide().activeBoss, first);
    // With a boss active, no second placeholder: the last script boss, none.
    EXPECT_EQ(CreateBoss(64, 32, "free", true, ""), nullptr);
    // The placeholder is not called again while a boss is active, so the count stays at 1.
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(GameWide().activeBoss, first);
    // A script that answers true gives the script boss it made (here none,
    // so the active boss stays).
    GameWide().activeBoss = nullptr;
    // The script answers true for 'scripted' but makes nothing, so the call gives null and no
    // placeholder is made.
    EXPECT_EQ(CreateBoss(0, 0, "scripted", true, ""), nullptr);
    EXPECT_EQ(placeholders, 1);
    EXPECT_EQ(GameWide().activeBoss, nullptr);
    // Not from the map: made, not activated.
    EXPECT_NE(CreateBoss(0, 0, "other", false, ""), nullptr);
    // With false the placeholder is still made but never becomes the active boss.
    EXPECT_EQ(GameWide().activeBoss, nullptr);
}

TEST(ActorFactories, NamesMatchExactly) {
    SpawnWorld world("");
    ActorMakers& makers = GetActorMakers();
    int monsters = 0;
    int bosses = 0;
    makers.creatures["ranged"] = [&](float x, float y, int32_t, int32_t) -> GameObject* {
        ++monsters;
        return world.level.Add(Creature({x, y, 16.0f, 16.0f}));
    };
    // Both boss names, one with a space inside, share one counting maker.
    for (const char* name : {"blast vezi", "blastbear"})
        makers.bosses[name] = [&](float x, float y) -> GameObject* {
            ++bosses;
            return world.level.Add(Creature({x, y, 32.0f, 32.0f}));
        };
    // Another boss is active, so no placeholder stands in for a miss.
    Creature* active = world.level.Add(Creature({0.0f, 0.0f, 1.0f, 1.0f}));
    // Set so that a missed boss name gets no placeholder and returns null; it is cleared at the
    // end because this state outlives the test.
    GameWide().activeBoss = active;
    struct Case {
        const char* name;
        bool made;
    };
    // Lookups are exact: a capital letter, a trailing space or a shorter prefix each miss.
    const Case monsterCases[] = {{"ranged", true}, {"Ranged", false}, {"ranged ", false}, {"range", false}};
    for (const Case& c : monsterCases) {
        SCOPED_TRACE(c.name);
        const int before = monsters;
        LogCapture log;
        EXPECT_EQ(CreateCreature(2, 3, c.name, 0, 0) != nullptr, c.made);
        EXPECT_EQ(monsters - before, c.made ? 1 : 0);
        // Every miss logs the unknown-name line and every hit logs nothing of it.
        EXPECT_EQ(log.Take().find("Unknow mob-string on map.") != std::string::npos, !c.made);
    }
    const Case bossCases[] = {{"blast vezi", true}, {"blastbear", true}, {"Blastbear", false}, {"BLAST VEZI", false}};
    for (const Case& c : bossCases) {
        SCOPED_TRACE(c.name);
        const int before = bosses;
        EXPECT_EQ(CreateBoss(64, 32, c.name, false, "") != nullptr, c.made);
        EXPECT_EQ(bosses - before, c.made ? 1 : 0);
    }
    GameWide().activeBoss = nullptr;
}

TEST(ActorFactories, ThePlaceholderIsTheEmptyBoss) {
    SpawnWorld world("");
    world.level.state->poolManager.AddPool<EmptyBoss>(2);
    // Puts back the default makers, which earlier tests replaced through the same shared object.
    GetActorMakers() = DefaultActorMakers();
    GameWide().activeBoss = nullptr;
    GameMap map = BlankMap(12, 8);
    // A boss cell (id 11) at column 4, row 5.
    Put(map, 4, 5, 11, {}, {"intro"});
    std::string said = world.Spawn(map, "free");
    const std::vector<EmptyBoss*> made = world.level.Live<EmptyBoss>();
    ASSERT_EQ(made.size(), 1u);
    // Cell (4, 5) at 16 pixels per cell gives the boss box at (64, 80).
    EXPECT_EQ(made[0]->box.x, 64.0f);
    EXPECT_EQ(made[0]->box.y, 80.0f);
    const size_t empty = said.find("Trying to summon a boss. But there is no call for onMakeBoss on lua. So its empty\n");
    ASSERT_NE(empty, std::string::npos);
    // The activation line is searched from the position of the "empty" line, so it must come after
    // it.
    EXPECT_NE(said.find("Activated boss from map: free\n", empty), std::string::npos);
    EXPECT_EQ(GameWide().mainBoss, made[0]);
    EXPECT_EQ(GameWide().activeBoss, made[0]);

    // A second boss cell in the same level finds the first boss active:
    // nothing more is made and the main boss becomes none.
    world.level.Clear();
    GameWide().activeBoss = nullptr;
    // The map now holds two boss cells, (4, 5) from before and (9, 6); the boss made for the first
    // is active when the second is read.
    Put(map, 9, 6, 11);
    said = world.Spawn(map, "free");
    const std::vector<EmptyBoss*> again = world.level.Live<EmptyBoss>();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(CountOf(said, "So its empty"), 1u);
    EXPECT_EQ(CountOf(said, "Activated boss from map: free\n"), 1u);
    EXPECT_EQ(GameWide().activeBoss, again[0]);
    // The second boss cell leaves no main boss, although the boss made first stays active.
    EXPECT_EQ(GameWide().mainBoss, nullptr);
    GameWide().activeBoss = nullptr;
}
