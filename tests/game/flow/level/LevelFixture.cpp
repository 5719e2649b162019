/*
 * Sets up level tests to run on the engine's state stack. SetUp installs the script host, runs the
 * menu fixture's setup, resets the shared game state and registers the game's pool classes.
 * WriteLevel writes a description with its script, a map built from text and an empty animation
 * file. OpenLevel makes the level and pushes it, PastReady and UpdateOnly drive frames by hand,
 * and ScriptNumber reads script globals. TearDown clears forced controls so that no key held by
 * one test carries into the next.
 */
#include "tests/game/flow/level/LevelFixture.h"

#include <lua.hpp>

#include "engine/core/Game.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/LevelPoolClasses.h"
#include "script/runtime/LuaScriptHost.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/game/flow/map/MapFixtures.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

void LevelTest::SetUp() {
    InstallLuaScriptHost();
    MenuTest::SetUp();
    // Reset after the base setup, so that the level starts from default shared state.
    GameWide() = GameWideState();
    RegisterLevelPoolClasses();
}

void LevelTest::TearDown() {
    Controls::GetMap().ClearForced();
}

void LevelTest::WriteLevel(const std::string& script, const std::string& mapSource, const std::string& extra) {
    WriteText("lvl.lua", script);
    // The map's text source is parsed and built into the file the loader reads.
    WriteFile("lvl.tem", BuildMap(ParseSource(mapSource)));
    WriteText("lvl.anim", "");
    WriteText("lvl.xml", "<?xml version=\"1.0\"?>\n<level><script lua=\"lvl.lua\"/>"
                         "<tileset file=\"kestrun:tileset.png\"/>"
                         "<background file=\"kestrun:levels/demo bg.png\"/>" +
                             extra +
                             "<bgm file=\"bgmusic:theme.ogg\"/><bossfight file=\"bgmusic:theme.ogg\"/>"
                             "<animation file=\"lvl.anim\"/><map file=\"lvl.tem\"/></level>");
}

GameLevel* LevelTest::OpenLevel(int32_t slot, const std::string& file) {
    auto* level = new GameLevel(file, false, slot);
    // OpenState takes the level and runs it until its first frame.
    OpenState(level);
    return level;
}

void LevelTest::PastReady(GameLevel* level) {
    // At most 20 frames of one second each, stopping as soon as startDelay reaches 0. A longer
    // delay leaves the level still in its ready phase, with no failure.
    for (int i = 0; i < 20 && level->startDelay > 0.0f; ++i)
        Frame(1.0f);
}

void LevelTest::UpdateOnly(float dt) {
    // Input first, then the top state's update, with no draw.
    InputManager::GetInstance().Update(dt);
    GenericState* top = Game::GetCurrentState();
    ASSERT_NE(top, nullptr);
    top->Update(dt);
}

double LevelTest::ScriptNumber(const char* global) {
    lua_State* L = SharedLuaState();
    lua_getfield(L, LUA_GLOBALSINDEX, global);
    // Any global that holds no number, nil included, reads -1.
    const double value = lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1.0;
    lua_pop(L, 1);
    return value;
}

}  // namespace tarn::test
