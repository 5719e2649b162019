// The spawner: what each collision cell makes, how plain solid cells join
// into blocks, and what goes to the level script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/heroes/Player.h"
#include "game/actors/blocks/QuickTimeEventBlock.h"
#include "tests/game/flow/map/SpawnFixtures.h"

using namespace tarn::test;

namespace {
// Holds a block's rectangle as four floats so whole lists of blocks can be compared in one
// EXPECT_EQ; the defaulted == compares each field exactly, and the expected values are all whole
// pixel numbers.
struct Box {
    float x, y, w, h;
    bool operator==(const Box&) const = default;
};

// Copies the rectangle of each block in the order the list gives, which for Live is the order the
// spawner made them, so a test also checks that order.
std::vector<Box> Boxes(const std::vector<CollisionBlock*>& blocks) {
    std::vector<Box> boxes;
    for (const CollisionBlock* b : blocks)
        boxes.push_back({b->box.x, b->box.y, b->box.w, b->box.h});
    return boxes;
}
}  // namespace

// Plain solid cells are id 1 with no numbers, and a cell is 16 pixels. The expected blocks show
// the joining rule: going column by column, each cell not yet joined compares its run to the right
// with its run downward and takes the longer; on a tie it takes only itself.
TEST(MapSpawner, PlainSolidCellsJoinIntoBlocks) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> cells;
        std::vector<Box> blocks;  // in the order made
    };
    // Traced on the tie case: at (0,0) both runs are four cells, so (0,0) stands alone as
    // 0,0,16,16; next in its column, (0,1) runs three down to 0,16,16,48; then (1,0) runs three
    // right to 16,0,48,16.
    const Case cases[] = {
        {"a row of five", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {{16, 16, 80, 16}}},
        {"a column of three", {{2, 0}, {2, 1}, {2, 2}}, {{32, 0, 16, 48}}},
        {"one cell", {{3, 3}}, {{48, 48, 16, 16}}},
        {"a longer row than column",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}},
         {{0, 0, 64, 16}, {0, 16, 16, 32}}},
        {"a tie",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {0, 3}},
         {{0, 0, 16, 16}, {0, 16, 16, 48}, {16, 0, 48, 16}}},
    };
    SpawnWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One world serves every case, so the level is emptied first; otherwise Live would also
        // list the blocks of earlier cases.
        world.level.Clear();
        GameMap map = BlankMap(7, 5);
        for (auto [x, y] : c.cells)
            Put(map, x, y, 1);
        world.Spawn(map);
        EXPECT_EQ(Boxes(world.level.Live<CollisionBlock>()), c.blocks);
        for (CollisionBlock* block : world.level.Live<CollisionBlock>())
            EXPECT_TRUE(block->solid);
        // The spawner marks cells while joining them; every mark must be back at 0 once it is
        // done.
        for (uint8_t mark : map.mergeMarks.cells)
            EXPECT_EQ(mark, 0);
    }
}

TEST(MapSpawner, SolidCellsWithNumbersKeepTheirOwnBlock) {
    struct Case {
        uint16_t s0, s1;
        Box box;
    };
    // The offset rule: up to 100 a number stands for itself, above 100 for
    // 100 minus it.
    const Case cases[] = {
        {4, 0, {32, 16, 16, 12}},  {104, 0, {32, 16, 16, 20}}, {0, 8, {32, 8, 16, 16}},
        {0, 108, {32, 24, 16, 16}}, {100, 0, {32, 16, 16, -84}}, {4, 101, {32, 17, 16, 12}},
    };
    SpawnWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s0 << " " << c.s1);
        world.level.Clear();
        GameMap map = BlankMap(4, 3);
        // A solid cell with numbers keeps its own block: the block's height is 16 minus the offset
        // of s0, and its top is the cell's top minus the offset of s1. For s0 104, s1 0 the offset
        // is 100 - 104 = -4, giving height 20 at y 16; for s1 108 the offset is -8, giving y 24.
        Put(map, 2, 1, 1, {c.s0, c.s1});
        // A plain neighbour is not joined to it.
        Put(map, 3, 1, 1);
        world.Spawn(map);
        // The numbered block comes first because its column, x 2, is left of the neighbour's.
        EXPECT_EQ(Boxes(world.level.Live<CollisionBlock>()), (std::vector<Box>{c.box, {48, 16, 16, 16}}));
    }
}

// One row of cells, each an id with its numbers and names, checked against the object it makes;
// ids 2, 4 and 8 make a health item, a platform and deadly blocks, and id 7 picks its block by the
// first name.
TEST(MapSpawner, CellsMakeTheirObjects) {
    SpawnWorld world;
    GameMap map = BlankMap(12, 4);
    Put(map, 0, 0, 2, {1});
    Put(map, 1, 0, 4, {3, 5});
    Put(map, 2, 0, 8, {0});
    Put(map, 3, 0, 8, {3});
    Put(map, 4, 0, 7, {2}, {"beltright"});
    Put(map, 5, 0, 7, {0}, {"beltleft"});
    Put(map, 6, 0, 7, {}, {"brittle"});
    Put(map, 7, 0, 7, {}, {"slippery"});
    Put(map, 8, 0, 7, {}, {"ice"});
    // Piston numbers are hundredths of a second: s0 150 gives a start delay of 1.5 and s1 50 a
    // hold time of 0.5.
    Put(map, 9, 0, 7, {150, 50}, {"piston"});
    Put(map, 10, 0, 7, {5}, {"fading"});
    Put(map, 11, 0, 7, {}, {"piston"});
    // Every id and name here has a maker, so nothing is logged as missing and nothing goes to the
    // level script.
    EXPECT_EQ(world.Spawn(map).find("Missing"), std::string::npos);
    EXPECT_EQ(world.Calls(), "");

    ASSERT_EQ(world.level.Live<HealthItem>().size(), 1u);
    HealthItem* item = world.level.Live<HealthItem>()[0];
    EXPECT_TRUE(item->extraLife);
    EXPECT_EQ(item->box.x, 0.0f);

    ASSERT_EQ(world.level.Live<PlataformBlock>().size(), 1u);
    PlataformBlock* platform = world.level.Live<PlataformBlock>()[0];
    EXPECT_EQ(platform->box.x, 16.0f);
    // With s0 3 and s1 5 the platform sits at y 3, 8 pixels high, with side 5; it is not solid.
    EXPECT_EQ(platform->box.y, 3.0f);
    EXPECT_EQ(platform->box.w, 16.0f);
    EXPECT_EQ(platform->box.h, 8.0f);
    EXPECT_EQ(platform->side, 5);
    EXPECT_FALSE(platform->solid);

    const std::vector<DeathBlock*> deadly = world.level.Live<DeathBlock>();
    ASSERT_EQ(deadly.size(), 2u);
    EXPECT_EQ(deadly[0]->damage, 999);
    EXPECT_FALSE(deadly[0]->solid);
    EXPECT_EQ(deadly[1]->damage, 3);
    EXPECT_TRUE(deadly[1]->solid);
    EXPECT_EQ(deadly[1]->box.x, 48.0f);

    const std::vector<ConveyourBelt*> belts = world.level.Live<ConveyourBelt>();
    ASSERT_EQ(belts.size(), 2u);
    // The belt's width grows with s0: beltright with s0 2 is 48 wide, beltleft with s0 0 one cell;
    // the names set the sign of the speed.
    EXPECT_EQ(belts[0]->box.w, 48.0f);
    EXPECT_EQ(belts[0]->speed.x, 5.0f);
    EXPECT_EQ(belts[1]->box.w, 16.0f);
    EXPECT_EQ(belts[1]->speed.x, -5.0f);

    EXPECT_EQ(world.level.Live<BrittleBlock>().size(), 1u);
    const std::vector<SlipperyBlock*> ice = world.level.Live<SlipperyBlock>();
    ASSERT_EQ(ice.size(), 2u);
    // Both slippery and ice make a SlipperyBlock; the second one, at x 128, is the ice cell in
    // column 8.
    EXPECT_EQ(ice[1]->box.x, 128.0f);
    EXPECT_TRUE(ice[1]->solid);

    const std::vector<PistonBlock*> pistons = world.level.Live<PistonBlock>();
    ASSERT_EQ(pistons.size(), 2u);
    EXPECT_FLOAT_EQ(pistons[0]->startDelay, 1.5f);
    EXPECT_FLOAT_EQ(pistons[0]->holdTime, 0.5f);
    EXPECT_EQ(pistons[1]->box.w, 16.0f);

    ASSERT_EQ(world.level.Live<FadingBlock>().size(), 1u);
    // A fading cell with s0 5 starts its timer at 15.
    EXPECT_EQ(world.level.Live<FadingBlock>()[0]->timer, 15.0f);
}

TEST(MapSpawner, MovingCellsTakeTheirSpeedByTheOffsetRule) {
    struct Case {
        const char* name;
        uint16_t s0;
        float speed;
        float w;
        int32_t mode;
    };
    // Speeds follow the offset rule: 130 gives 100 - 130 = -30 and 101 gives -1, while 100 keeps
    // 100. The floater is the only case with mode 1, and movingsmall the only one that is a single
    // cell wide.
    const Case cases[] = {{"moving", 30, 30.0f, 32.0f, 0},       {"moving", 130, -30.0f, 32.0f, 0},
                          {"moving", 100, 100.0f, 32.0f, 0},     {"moving", 101, -1.0f, 32.0f, 0},
                          {"movingsmall", 7, 7.0f, 16.0f, 0},    {"floater", 103, -3.0f, 32.0f, 1}};
    SpawnWorld world;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.s0);
        world.level.Clear();
        GameMap map = BlankMap(3, 3);
        Put(map, 1, 2, 7, {c.s0}, {c.name});
        world.Spawn(map);
        ASSERT_EQ(world.level.Live<MovingBlock>().size(), 1u);
        MovingBlock* block = world.level.Live<MovingBlock>()[0];
        EXPECT_EQ(block->speed.x, c.speed);
        EXPECT_EQ(block->speed.y, 0.0f);
        EXPECT_EQ(block->box.x, 16.0f);
        EXPECT_EQ(block->box.y, 32.0f);
        EXPECT_EQ(block->box.w, c.w);
        EXPECT_EQ(block->mode, c.mode);
    }
}

// Cells whose name has no block, and every id 12 cell, call the script as object, x, y in pixels,
// a name and three fields. The name is the first string; field k is the next string while
// non-empty strings remain, otherwise number s(k-1). So {"a","b"} with {1,2,3} gives a,b,2,3.
TEST(MapSpawner, NamesWithoutABlockAndScriptObjectsGoToTheScript) {
    SpawnWorld world;
    GameMap map = BlankMap(8, 2);
    Put(map, 0, 0, 7, {0, 7, 9}, {"piston", "big"});
    Put(map, 1, 0, 7, {1, 2, 3}, {"foo", "bar"});
    Put(map, 2, 0, 7, {1, 2, 3});
    Put(map, 3, 0, 12, {1, 2, 3});
    Put(map, 4, 0, 12, {1, 2, 3}, {"a", "b", "c"});
    Put(map, 5, 0, 12, {1, 2, 3}, {"a", "b", "c", "d"});
    Put(map, 6, 0, 12, {1, 2, 3}, {"a", "", "c"});
    Put(map, 7, 0, 12, {1, 2, 3}, {"a", "b"});
    Put(map, 7, 1, 12, {}, {"lone"});
    world.Spawn(map);
    // Cell (6,0) shows that an empty string ends the strings: "c" after it is not used, and the
    // numbers fill all three fields.
    EXPECT_EQ(world.Calls(),
              "object,0,0,piston,big,7,9;"
              "object,16,0,foo,bar,2,3;object,16,0,foo,bar,2,3;"
              "object,48,0,,1,2,3;"
              "object,64,0,a,b,c,3;"
              "object,80,0,a,b,c,d;"
              "object,96,0,a,1,2,3;"
              "object,112,0,a,b,2,3;"
              "object,112,16,lone,0,0,0");
    // The piston cell also goes to the script; its big name makes the block two cells wide, and s1
    // 7 gives a hold time of 0.07.
    const std::vector<PistonBlock*> pistons = world.level.Live<PistonBlock>();
    ASSERT_EQ(pistons.size(), 1u);
    EXPECT_EQ(pistons[0]->box.w, 32.0f);
    EXPECT_FLOAT_EQ(pistons[0]->holdTime, 0.07f);
}

TEST(MapSpawner, OtherIdsMakeNothing) {
    SpawnWorld world;
    GameMap map = BlankMap(8, 1);
    const uint16_t ids[] = {0, 3, 5, 6, 13, 14, 16, 300};
    for (int x = 0; x < 8; ++x)
        Put(map, x, 0, ids[x], {1, 2, 3}, {"brittle"});
    // None of these ids makes anything, not even with a block name, so the log, the pools and the
    // script calls stay empty.
    EXPECT_EQ(world.Spawn(map), "");
    EXPECT_EQ(world.level.state->poolManager.GetObjects(-1).count, 0);
    EXPECT_EQ(world.Calls(), "");
}

TEST(MapSpawner, ThePlayerByPlayerId) {
    SpawnWorld world;
    std::vector<GameObject*> followed;
    std::vector<std::pair<float, float>> madeAt;
    ActorMakers& makers = GetActorMakers();
    // The player maker for id 1 is replaced so the test can see where it is asked to make the hero
    // and what the camera is told to follow.
    makers.players[1] = [&](float x, float y) -> GameObject* {
        madeAt.emplace_back(x, y);
        return world.level.Add(Creature({x, y, 16.0f, 16.0f}));
    };
    makers.followHero = [&](GameObject* hero) { followed.push_back(hero); };
    GameMap map = BlankMap(4, 4);
    Put(map, 2, 3, 9);

    GameWide().playerId = 1;
    EXPECT_EQ(world.Spawn(map), "");
    ASSERT_EQ(world.level.Live<Creature>().size(), 1u);
    GameObject* hero = world.level.Live<Creature>()[0];
    EXPECT_EQ(GameWide().currentPlayer, hero);
    EXPECT_EQ(madeAt, (std::vector<std::pair<float, float>>{{32.0f, 48.0f}}));
    EXPECT_EQ(followed, std::vector<GameObject*>{hero});
    EXPECT_EQ(world.Calls(), "");

    // An id no class has goes to the script, which here makes no one.
    GameWide().playerId = 3;
    // For an id with no maker, the script is called with the cell's pixel position and the id, the
    // log reports the missing player, and no hero is followed.
    EXPECT_EQ(world.Spawn(map), "Missing player!\n");
    EXPECT_EQ(GameWide().currentPlayer, nullptr);
    EXPECT_EQ(world.Calls(), "player,32,48,3");
    EXPECT_EQ(followed.size(), 1u);

    // A full pool makes no hero either.
    GameWide().playerId = 1;
    // The check uses find because this spawn may log more than the missing-player line.
    for (int i = 0; i < 8; ++i)
        world.level.Add(Creature({0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_NE(world.Spawn(map).find("Missing player!\n"), std::string::npos);
    EXPECT_EQ(GameWide().currentPlayer, nullptr);
}

TEST(MapSpawner, MonstersBossesAndTriggers) {
    SpawnWorld world;
    ActorMakers& makers = GetActorMakers();
    std::vector<std::string> made;
    makers.creatures["melee"] = [&](float x, float y, int32_t s0, int32_t s1) -> GameObject* {
        made.push_back("melee " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                       " " + std::to_string(s0) + " " + std::to_string(s1));
        return world.level.Add(Creature({x, y, 16.0f, 16.0f}));
    };
    makers.bosses["wolf"] = [&](float x, float y) -> GameObject* {
        made.push_back("wolf " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
        return world.level.Add(Creature({x, y, 32.0f, 32.0f}));
    };
    makers.trigger = [&](float x, float y, const std::string& event) -> GameObject* {
        made.push_back("trigger " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)) +
                       " [" + event + "]");
        return nullptr;
    };
    GameMap map = BlankMap(14, 6);
    Put(map, 1, 2, 10, {4, 5}, {"melee"});
    Put(map, 12, 5, 10, {}, {"blob"});
    Put(map, 3, 4, 10);
    Put(map, 6, 1, 11, {}, {"intro"});
    Put(map, 7, 0, 15, {}, {"save"});
    Put(map, 7, 1, 15);
    // The boss that is made is the one named by Spawn's argument, wolf, at the pixel position of
    // the id 11 cell; the cell's own string intro is not used as the boss name.
    const std::string log = world.Spawn(map, "wolf");
    // The makers run in column order: x 1, x 6, then both cells of x 7, top first. The unknown
    // blob and the nameless id 10 cell are only logged, with cell coordinates rather than pixels.
    EXPECT_EQ(made, (std::vector<std::string>{"melee 16 32 4 5", "wolf 96 16", "trigger 112 0 [save]",
                                              "trigger 112 16 []"}));
    EXPECT_NE(log.find("[Warning] Empty string creature block at 3,4\n"), std::string::npos);
    EXPECT_NE(log.find("Unknow mob-string on map. Named [blob] at 12 : 5\n"), std::string::npos);
    EXPECT_NE(log.find("Activated boss from map: wolf\n"), std::string::npos);
    ASSERT_NE(GameWide().mainBoss, nullptr);
    EXPECT_EQ(GameWide().mainBoss->box.x, 96.0f);
    EXPECT_EQ(GameWide().activeBoss, GameWide().mainBoss);
}

TEST(MapSpawner, TheDemoLevelHasEveryKindOfBlock) {
    SpawnWorld world;
    // The packed data file is copied into the base folder and loaded under the kestrun prefix, so
    // the map paths below resolve inside it.
    std::filesystem::copy_file(ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("data.kelp", "kestrun"));
    GameMap map("kestrun:maps/demo.tem", "kestrun:maps/demo.anim");
    world.Spawn(map, "demo");
    BlockLevel& level = world.level;
    EXPECT_FALSE(level.Live<CollisionBlock>().empty());
    EXPECT_EQ(level.Live<BrittleBlock>().size(), 2u);
    EXPECT_EQ(level.Live<SlipperyBlock>().size(), 2u);
    EXPECT_EQ(level.Live<FadingBlock>().size(), 2u);
    EXPECT_EQ(level.Live<PlataformBlock>().size(), 3u);
    EXPECT_EQ(level.Live<HealthItem>().size(), 1u);
    const std::vector<ConveyourBelt*> belts = level.Live<ConveyourBelt>();
    ASSERT_EQ(belts.size(), 2u);
    EXPECT_GT(belts[0]->speed.x, 0.0f);
    EXPECT_LT(belts[1]->speed.x, 0.0f);
    // In the order of the map's columns: the big piston over the fading
    // blocks, then the small one over the platform.
    const std::vector<PistonBlock*> pistons = level.Live<PistonBlock>();
    ASSERT_EQ(pistons.size(), 2u);
    EXPECT_EQ(pistons[0]->box.w, 32.0f);
    EXPECT_EQ(pistons[1]->box.w, 16.0f);
    std::vector<int32_t> modes;
    for (MovingBlock* block : level.Live<MovingBlock>())
        modes.push_back(block->mode);
    EXPECT_EQ(modes, (std::vector<int32_t>{0, 0, 1}));
    // Two spikes and three cells of water (the floater takes the fourth).
    std::vector<int32_t> damage;
    for (DeathBlock* block : level.Live<DeathBlock>())
        damage.push_back(block->damage);
    EXPECT_EQ(damage.size(), 5u);
    EXPECT_NE(std::find(damage.begin(), damage.end(), 999), damage.end());
    EXPECT_NE(std::find(damage.begin(), damage.end(), 2), damage.end());
}

TEST(MapSpawner, TheHeroOnFootIsMadeForPlayerOne) {
    SpawnWorld world;
    // The makers are shared, and earlier tests replace entries in them; assigning the defaults
    // makes this test use the real player maker.
    GetActorMakers() = DefaultActorMakers();
    // A pool for one Player, the type this test expects the default maker to make for player id 1.
    world.level.state->poolManager.AddPool<Player>(1);
    GameMap map = BlankMap(3, 3);
    Put(map, 1, 1, 9);
    GameWide().playerId = 1;
    EXPECT_EQ(world.Spawn(map).find("Missing player!"), std::string::npos);
    ASSERT_NE(GameWide().currentPlayer, nullptr);
    EXPECT_EQ(GameWide().currentPlayer->typeNumber, TypeId<Player>());
    EXPECT_EQ(world.Calls(), "");
}

TEST(MapSpawner, TheRideLevelsTriggersCarryTheirEvents) {
    SpawnWorld world;
    GetActorMakers() = DefaultActorMakers();
    // Twelve pool slots are more than the seven event blocks the ride map holds.
    world.level.state->poolManager.AddPool<QuickTimeEventBlock>(12);
    std::filesystem::copy_file(ExecutableFolder() + "data.kelp", GetBasePath("data.kelp"));
    ASSERT_TRUE(ResourceManager::GetInstance().Load("data.kelp", "kestrun"));
    GameMap map("kestrun:maps/ride.tem", "kestrun:maps/ride.anim");
    world.Spawn(map, "none");
    std::vector<std::string> events;
    for (QuickTimeEventBlock* block : world.level.Live<QuickTimeEventBlock>())
        events.push_back(block->name);
    EXPECT_EQ(events, (std::vector<std::string>{"save", "robot", "save", "lava1", "bike", "wall2", "ramp"}));
    // The motorbike's event hands the ride to the stretch from x 3328 on.
    const std::vector<QuickTimeEventBlock*> blocks = world.level.Live<QuickTimeEventBlock>();
    EXPECT_LT(blocks[4]->box.x, 3328.0f);
    EXPECT_GT(blocks[6]->box.x, 3328.0f);
}
