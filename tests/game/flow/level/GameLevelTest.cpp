// Loading a level from its description, in-process with the window, sound
// and scripts up and the demo's packages mounted. Every pool the level asks
// for is recorded by name and capacity; the classes are stood in for by a
// probe class, since which classes exist is not the loader's business.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <lua.hpp>
#include <utility>
#include <vector>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/input/InputManager.h"
#include "engine/io/BasePath.h"
#include "game/actors/bosses/EmptyBoss.h"
#include "game/world/GameWideState.h"
#include "game/flow/PresenceClient.h"
#include "game/flow/SaveSlot.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/level/LevelDescription.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "game/flow/map/GameMap.h"
#include "objects/pool/PoolClassRegistry.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaScriptHost.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/game/flow/menus/MenuFixture.h"
#include "tests/objects/ProbeObject.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

namespace {
using Pools = std::vector<std::pair<std::string, int>>;

class GameLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The script host is installed before the harness starts any service.
        InstallLuaScriptHost();
        engine = std::make_unique<tarn::test::EngineHarness>(kStartSDL | kStartScreen | kStartAudio | kStartLua |
                                                             kStartInput);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // against an engine that failed to start or a package that failed to mount.
        ASSERT_TRUE(Game::Engine().IsStarted());
        ASSERT_TRUE(tarn::test::MountDemoPackages());
        // Clears what an earlier test left in the shared state, such as currentLevel, saveSlot,
        // playerId or closedStatus. Tests that set playerId, or that read saveSlot or
        // closedStatus, can then trust the defaults.
        GameWide() = GameWideState();
    }

    // Records every pool asked for under one of the names, in place of the
    // game's own classes.
    void RecordPools(const std::vector<std::string>& names) {
        // The game's classes are registered first and the makers for the given names are added
        // after them. The expected lists show that the added makers are the ones the level
        // reaches, while a name left off this list is made without being recorded.
        RegisterLevelPoolClasses();
        for (const std::string& name : names)
            PoolClassRegistry::GetInstance().AddMaker(name, [this, name](PoolManager& manager, int capacity) {
                // Pools are recorded in the order the level asks for them, so the expected lists
                // check order as well as capacity.
                made.emplace_back(name, capacity);
                // The level still gets a working pool of the capacity it asked for, with Probe
                // objects in it.
                return manager.AddPool<Probe>(capacity);
            });
    }

    // A description with the demo's pictures, sounds and map and the given
    // extra elements.
    static void WriteLevel(const std::string& extra, const std::string& script = "lvl.lua") {
        // The elements are written in this order: script, tileset, background, the extra elements,
        // bgm, bossfight, animation, map. The demo map read here is 40 by 9 tiles.
        tarn::test::WriteText("lvl.xml", "<?xml version=\"1.0\"?>\n<level><script lua=\"" + script + "\"/>" +
                                             "<tileset file=\"kestrun:tileset.png\"/>"
                                             "<background file=\"kestrun:levels/demo bg.png\"/>" +
                                             extra +
                                             "<bgm file=\"bgmusic:theme.ogg\"/><bossfight file=\"bgmusic:theme.ogg\"/>"
                                             "<animation file=\"kestrun:maps/demo.anim\"/>"
                                             "<map file=\"kestrun:maps/demo.tem\"/></level>");
    }

    static double LuaNumber(const char* global) {
        lua_State* L = SharedLuaState();
        lua_getfield(L, LUA_GLOBALSINDEX, global);
        // A missing global reads as nil, which is no number, so it gives -1 as well.
        const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1.0;
        // Pops the one value pushed, leaving the shared stack as it was found.
        lua_pop(L, 1);
        return value;
    }

    std::unique_ptr<tarn::test::EngineHarness> engine;
    Pools made;
};

// The two functions add different amounts so that `calls` shows which of them ran. 11 means both
// ran once, 1 means only `begin` ran, 10 means only `onLoad` ran, and -1 (no number) means the
// script never ran.
constexpr const char* kScript =
    "calls = 0\n"
    "function begin(assets) calls = calls + 1 end\n"
    "function onLoad() calls = calls + 10 end\n";
}  // namespace

// Only the Ranged entry of type 1 and the CollisionBlock entry of type 2 get pools. Foo is unknown
// on type 1, Ranged is unknown on type 2, and type 3 is skipped.
TEST_F(GameLevelTest, LoadsEverythingTheDescriptionNamesInOrder) {
    RecordPools({"LuaBoss", "EmptyBoss", "Player", "PlayerRider", "LuaPlayer", "HealthItem", "HalfDead", "Ranged",
                 "CollisionBlock", "Wolfang", "Chakramwolf", "MoleNinja", "ThunderDurr", "DurrBullet", "DurrWave",
                 "DurrDummy", "FlamingFlamingo", "FlamingoBall", "FlamingoHuricane", "Rival", "BlastVezi", "Lazor",
                 "BlastBomb"});
    tarn::test::WriteText("lvl.lua", kScript);
    tarn::test::WriteText("inst.xml",
                          "<?xml version=\"1.0\"?>\n<list><a type=\"1\" name=\"Ranged\" count=\"3\"/>"
                          "<b type=\"2\" name=\"CollisionBlock\" count=\"99999\"/>"
                          "<c type=\"1\" name=\"Foo\" count=\"2\"/><d type=\"2\" name=\"Ranged\" count=\"2\"/>"
                          "<e type=\"3\" name=\"Quiet\" count=\"2\"/></list>");
    WriteLevel("<boss type=\"wolfang\"/><instances file=\"inst.xml\"/><save location=\"-1\"/><rpc desc=\"Cave\"/>");
    GameLevel* level = nullptr;
    // The level is made with `new` rather than a smart pointer so that the test can check GameWide
    // after an explicit delete.
    const std::string log = tarn::test::CapturedStdout([&] { level = new GameLevel("lvl.xml", false, 3); });

    // The boss pools Wolfang and Chakramwolf come right after LuaBoss. The 99999 asked for
    // CollisionBlock is cut to kMaxInstanceCount. Names that were registered but never asked for,
    // such as MoleNinja, make no pool.
    EXPECT_EQ(made, (Pools{{"LuaBoss", 4}, {"Wolfang", 1}, {"Chakramwolf", 22}, {"EmptyBoss", 1}, {"Player", 1},
                           {"PlayerRider", 1}, {"LuaPlayer", 1}, {"HealthItem", 40}, {"HalfDead", 40},
                           {"Ranged", 3}, {"CollisionBlock", level::kMaxInstanceCount}}));
    EXPECT_EQ(level->creatureList.size(), 8u);
    EXPECT_EQ(level->collisionList.size(), 1u);
    EXPECT_EQ(level->itemList.size(), 1u);
    // The lines are matched as the program writes them, misspelled "Unknow" included.
    for (const char* line : {"Loading script: lvl.lua", "Boss is:[wolfang]", "Unknow name called: Foo on type 1",
                             "Unknow name called: Ranged on type 2", "Loading sounds", "Loading basic assets",
                             "Done", "asks for 99999 objects"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("Quiet"), std::string::npos) << log;  // type 3: skipped silently
    // The script loads before the boss is read.
    EXPECT_LT(log.find("Loading script"), log.find("Boss is"));
    // 1 from `begin` plus 10 from `onLoad`, each called once.
    EXPECT_EQ(LuaNumber("calls"), 11.0);  // "begin", then "onLoad"

    // ReadInt takes only leading digits, and "-" is not a digit, so "-1" reads as 0.
    EXPECT_EQ(level->progressIndex, 0);  // "-1" reads as 0
    EXPECT_EQ(level->bossType, "wolfang");
    EXPECT_EQ(level->parallax, 0.0f);
    EXPECT_FALSE(level->hasCylinder);
    EXPECT_FALSE(level->finished);
    ASSERT_NE(level->map, nullptr);
    EXPECT_EQ(level->map->size, GenericPoint<int>(40, 9));
    EXPECT_EQ(level->musicVolume, 127.0f);
    EXPECT_NE(level->tileset, nullptr);
    // With playerId reset by SetUp, the easy frame is chosen; the test that sets playerId to 2
    // gets the rider frame instead.
    EXPECT_EQ(level->heroFrame2.name, "kestrun:playerhp easy.png");
    const GameWideState& wide = GameWide();
    EXPECT_EQ(wide.currentLevel, level);
    // The slot is the constructor's third argument.
    EXPECT_EQ(wide.saveSlot, 3);
    EXPECT_EQ(wide.levelName, "lvl.xml");
    EXPECT_EQ(wide.closedStatus, kClosedRunning);
    EXPECT_NE(wide.creaturePoolId, wide.collisionPoolId);
    // The boss's own picture and the shared pictures are each in the level's textures.
    for (const char* picture : {"kestrun:cold/wolfang.png", "kestrun:qzlogo.png", "kestrun:letras.png"})
        EXPECT_EQ(level->assetManager.GetTextures().count(picture), 1u) << picture;
    delete level;
    // Deleting the level clears its entry in the shared state.
    EXPECT_EQ(GameWide().currentLevel, nullptr);
}

// "free" asks for one pool of each of the six boss rows and then EmptyBoss. MoleNinja comes before
// Wolfang even though the names were registered in the other order, so the order is the level's
// own. LuaBoss is not recorded here because it is not on the list.
TEST_F(GameLevelTest, FreeTakesEveryBossAndTheRiderGetsItsFrame) {
    RecordPools({"Wolfang", "MoleNinja", "ThunderDurr", "FlamingFlamingo", "Rival", "BlastVezi", "EmptyBoss"});
    tarn::test::WriteText("lvl.lua", kScript);
    WriteLevel("<boss type=\"free\"/>");
    // Set before the level is made, because the frame is chosen during loading.
    GameWide().playerId = 2;
    auto level = std::make_unique<GameLevel>("lvl.xml", false, -1);
    EXPECT_EQ(made, (Pools{{"MoleNinja", 1}, {"Wolfang", 1}, {"ThunderDurr", 1}, {"FlamingFlamingo", 1},
                           {"Rival", 1}, {"BlastVezi", 1}, {"EmptyBoss", 1}}));
    EXPECT_EQ(level->heroFrame2.name, "kestrun:playerhp rider.png");
    // With no save element, slot -1 is kept as is.
    EXPECT_EQ(level->progressIndex, -1);
}

TEST_F(GameLevelTest, ThePlaceholderBossHasItsPoolAmongTheCreatures) {
    // The game's own classes are used, with none recorded, so the real EmptyBoss pool is reached.
    RegisterLevelPoolClasses();
    tarn::test::WriteText("lvl.lua", kScript);
    WriteLevel("<boss type=\"nobody\"/>");
    auto level = std::make_unique<GameLevel>("lvl.xml", false, -1);
    PoolManager& pools = ObjectsOf(*level).poolManager;
    GameObject* boss = pools.Create<EmptyBoss>(EmptyBoss(32.0f, 48.0f));
    ASSERT_NE(boss, nullptr);
    const ObjectList creatures = pools.GetObjects(GameWide().creaturePoolId);
    // The placeholder is found among the objects listed under the creature pool id.
    EXPECT_NE(std::find(creatures.objects, creatures.objects + creatures.count, boss),
              creatures.objects + creatures.count);
    // One placeholder at a time.
    EXPECT_EQ(pools.Create<EmptyBoss>(EmptyBoss(0.0f, 0.0f)), nullptr);
}

// Three failures: a file that does not exist, a file with no root element, and a file with no map
// element. Each one closes the level as unreadable before any script runs.
TEST_F(GameLevelTest, UnreadableOrIncompleteDescriptionsCloseAtOnce) {
    RecordPools({"Player", "HealthItem"});
    tarn::test::WriteText("lvl.lua", kScript);
    WriteLevel("");
    std::string text = tarn::test::ReadText(GetBasePath("lvl.xml"));
    // Removes everything from "<map" up to "</level>". That is the map element only, since it is
    // the last one written, and the closing tag stays.
    text.erase(text.find("<map"), text.find("</level>") - text.find("<map"));
    tarn::test::WriteText("nomap.xml", text);
    // A declaration with no root element.
    tarn::test::WriteText("noroot.xml", "<?xml version=\"1.0\"?>\n");
    for (const char* file : {"missing.xml", "noroot.xml", "nomap.xml"}) {
        SCOPED_TRACE(file);
        // Cleared for each file so that `made` holds only this file's requests.
        made.clear();
        auto level = std::make_unique<GameLevel>(file, false, 1);
        EXPECT_TRUE(level->finished);
        EXPECT_EQ(GameWide().closedStatus, kClosedUnreadable);
        EXPECT_EQ(level->map, nullptr);
        EXPECT_EQ(LuaNumber("calls"), -1.0);  // no script ran
        // A file that reads gets no pools at all; one that does not still
        // gets the fixed ones.
        EXPECT_EQ(made.empty(), std::string(file) == "nomap.xml");
    }
}

// The packages say nothing of an entry they lack: the level names each file
// of its description it cannot have, once, with itself.
TEST_F(GameLevelTest, MissingPicturesAndAMissingMapAreNamedWithTheLevel) {
    tarn::test::WriteText("lvl.lua", kScript);
    // The cylinder names a picture that is not in the packages, so its missing line can be checked
    // too.
    WriteLevel("<cylinder file=\"kestrun:none/cylinder.png\"/>");
    std::string text = tarn::test::ReadText(GetBasePath("lvl.xml"));
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"levels/demo bg.png", "levels/gone.png"},
                                   {"maps/demo.tem", "maps/gone.tem"}})
        text.replace(text.find(from), from.size(), to);
    tarn::test::WriteText("gaps.xml", text);
    GameLevel* level = nullptr;
    const std::string log = tarn::test::CapturedStdout([&] { level = new GameLevel("gaps.xml", false, -1); });
    // The kind is taken from the extension: ".tem" is a map, anything else a picture.
    for (const std::string file : {"kestrun:levels/gone.png", "kestrun:none/cylinder.png", "kestrun:maps/gone.tem"}) {
        const std::string kind = file.find(".tem") != std::string::npos ? "map" : "picture";
        const std::string line =
            "[GameLevel::LoadLevelFile] Level gaps.xml: the " + kind + " " + file + " is missing or cannot be read\n";
        size_t count = 0;
        // Searching again from one past each hit counts every copy of the line, so a line written
        // twice fails the check for exactly one.
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            ++count;
        EXPECT_EQ(count, 1u) << line << log;
    }
    // What it has it loads without a word.
    EXPECT_EQ(log.find("tileset.png"), std::string::npos) << log;
    delete level;
}

// The look's elements act in the description's order whatever the file's
// order: the presence text before the tile sheet, the sheet before the
// background.
TEST_F(GameLevelTest, ThePresenceTextComesBeforeTheTileSheet) {
    // No chat client logs what it is told; this one writes it among the
    // log lines, where its place shows when it was told.
    struct PrintingPresenceClient final : PresenceClient {
        // Nothing to set up; only the presence updates are printed.
        void Initialize(const std::string&, const std::string&, ReadyHandler) override {}
        void UpdatePresence(const PresenceRecord& record) override {
            // Written to standard output, so the captured log shows where the presence update
            // falls among the loader's lines.
            std::printf("presence: %s\n", record.details.c_str());
        }
    } client;
    SetPresenceClient(&client);
    // Unsets the client when the scope ends, even when a failed ASSERT returns early, so that no
    // later test talks to a client that no longer exists.
    struct Restore {
        ~Restore() { SetPresenceClient(nullptr); }
    } restore;
    tarn::test::WriteText("lvl.lua", kScript);
    WriteLevel("<rpc desc=\"In the order cave\"/>");
    std::string text = tarn::test::ReadText(GetBasePath("lvl.xml"));
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"tileset.png", "gone tiles.png"},
                                   {"levels/demo bg.png", "levels/gone.png"}})
        text.replace(text.find(from), from.size(), to);
    tarn::test::WriteText("order.xml", text);
    GameLevel* level = nullptr;
    const std::string log = tarn::test::CapturedStdout([&] { level = new GameLevel("order.xml", false, -1); });
    const size_t presence = log.find("In the order cave");
    const size_t sheet = log.find("kestrun:gone tiles.png is missing");
    const size_t background = log.find("kestrun:levels/gone.png is missing");
    ASSERT_NE(presence, std::string::npos) << log;
    ASSERT_NE(sheet, std::string::npos) << log;
    ASSERT_NE(background, std::string::npos) << log;
    // The script loads before the presence text is sent.
    EXPECT_LT(log.find("Loading script: lvl.lua"), presence) << log;
    EXPECT_LT(presence, sheet) << log;
    EXPECT_LT(sheet, background) << log;
    delete level;
}

TEST_F(GameLevelTest, ABrokenLevelScriptIsLoggedAndTheLevelGoesOn) {
    // A syntax error, so loading the script fails.
    tarn::test::WriteText("bad.lua", "function begin( this is not lua\n");
    WriteLevel("", "bad.lua");
    GameLevel* level = nullptr;
    const std::string log = tarn::test::CapturedStdout([&] { level = new GameLevel("lvl.xml", false, -1); });
    EXPECT_NE(log.find("[Lua error]"), std::string::npos) << log;
    // A failing script neither closes the level nor stops its map from loading.
    EXPECT_FALSE(level->finished);
    EXPECT_NE(level->map, nullptr);
    delete level;
}

// The window's close request: the level asks to close with status 5, and
// the engine's close gives it its Finish, which saves the progress.
TEST_F(GameLevelTest, ACloseRequestSetsStatusFiveAndSavesProgress) {
    tarn::test::WriteText("lvl.lua", kScript);
    WriteLevel("<save location=\"2\"/>");
    // The save is written under "saves", so the folder has to exist first.
    std::filesystem::create_directories(GetBasePath("saves"));
    Game& game = Game::Engine();
    auto* level = new GameLevel("lvl.xml", false, 1);
    // Progress set before the close, so the save has a completed level to write.
    GameWide().completionStatus[2] = true;
    level->completed = true;
    game.PushState(level);
    game.Begin();
    // The first step runs the level's Begin.
    game.Step();  // Begin
    EXPECT_FALSE(game.ShouldQuit());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    // A window close event, handled on the next step.
    SDL_PushEvent(&event);
    game.Step();
    EXPECT_TRUE(level->closeRequest);
    EXPECT_EQ(GameWide().closedStatus, kClosedQuitRequest);
    EXPECT_TRUE(game.ShouldQuit());
    // Closing the engine runs the level's Finish, which writes slot 1.
    game.Close();
    EXPECT_TRUE(SaveSlot::IsValid(1));
    // Cleared before loading, so a true after Load can only come from the saved file.
    GameWide().completionStatus[2] = false;
    ASSERT_TRUE(SaveSlot::Load(1));
    EXPECT_TRUE(GameWide().completionStatus[2]);
}
