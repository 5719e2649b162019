// A level's life on the stack: why it closes, the hero's death and the
// restart at the checkpoint, the pause menu and its end.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/ControlBinding.h"
#include "engine/input/Controls.h"
#include "engine/input/InputManager.h"
#include "game/world/GameWideState.h"
#include "game/flow/menus/KBSelection.h"
#include "game/flow/menus/ScreenOptions.h"
#include "game/flow/menus/VolumeSelection.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/game/flow/level/LevelFixture.h"
#include "tests/support/TestFiles.h"

using namespace tarn::test;

namespace {
using LevelPlay = LevelTest;

// The action pressed in the next frame only.
void Tap(int action) {
    Controls::GetMap().ClearForced();
    Controls::GetMap().ForceAction(action, 0.01f);
}

// Pops a level that is still on the stack without ending the program.
void PopPlayLevel(GameLevel* level) {
    level->closeRequest = false;
    level->finished = true;
    InputManager::GetInstance().quitRequested = false;
}
}  // namespace

// Within one update the last reason wins: no lives, then the close
// request, then a missing hero.
TEST_F(LevelPlay, TheClosedStatusPrecedence) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    PastReady(level);
    GameObject* hero = Hero();
    ASSERT_NE(hero, nullptr);
    struct Case {
        bool noLives, closeRequest, noHero;
        int32_t status;
        bool finished, closeFlag;
    };
    const Case cases[] = {
        {true, false, false, kClosedNoLives, true, false},
        {true, true, false, kClosedQuitRequest, true, true},
        {false, true, false, kClosedQuitRequest, false, true},
        {true, true, true, kClosedNoPlayer, true, true},
        {false, false, true, kClosedNoPlayer, true, false},
        {false, false, false, kClosedRunning, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noLives << c.closeRequest << c.noHero);
        GameWideState& wide = GameWide();
        wide.closedStatus = kClosedRunning;
        wide.lives = c.noLives ? 0 : 3;
        wide.currentPlayer = c.noHero ? nullptr : hero;
        InputManager::GetInstance().quitRequested = c.closeRequest;
        level->finished = false;
        level->closeRequest = false;
        level->Update(0.1f);
        EXPECT_EQ(wide.closedStatus, c.status);
        EXPECT_EQ(level->finished, c.finished);
        EXPECT_EQ(level->closeRequest, c.closeFlag);
    }
    GameWide().currentPlayer = hero;
    PopPlayLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}

// The wait after a death is at most 20; "z" restarts only in its last 10;
// a life is lost unless the difficulty is 0; the hero comes back at the
// checkpoint, or the level ends when the checkpoint is another level's.
TEST_F(LevelPlay, DeathWaitsThenRestartsAtTheCheckpoint) {
    WriteLevel("resets = 0\nfunction reset() resets = resets + 1 end\n");
    struct Case {
        int32_t difficulty;
        bool skipWithZ;
        bool otherCheckpoint;
        int32_t livesAfter;
        int32_t status;
    };
    const Case cases[] = {
        {1, false, false, 5, kClosedRunning},
        {1, true, false, 5, kClosedRunning},
        {0, true, false, 6, kClosedRunning},
        {1, false, true, 5, kClosedOtherCheckpoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << c.skipWithZ << c.otherCheckpoint);
        GameWide().difficulty = c.difficulty;
        GameWide().lives = 6;
        GameLevel* level = OpenLevel();
        PastReady(level);
        GenericPlayer* hero = Hero();
        ASSERT_NE(hero, nullptr);
        const Checkpoint stored = GameWide().checkpoint;
        EXPECT_EQ(stored.levelFile, "lvl.xml");
        EXPECT_EQ(stored.x, 34);  // tile 2, and the hero's box starts 2 pixels in
        EXPECT_EQ(stored.y, 91);  // 5 above the box at row 6
        if (c.otherCheckpoint)
            GameWide().checkpoint.levelFile = "other.xml";
        hero->box.x += 40.0f;
        hero->health = 0;

        Frame(1.0f);
        EXPECT_EQ(level->deathTimer, 20.0f) << "the wait is clamped";
        Press(SDLK_z, 5.0f);  // 15 left: too early
        EXPECT_EQ(level->deathTimer, 15.0f);
        EXPECT_FALSE(level->restart);
        if (c.skipWithZ) {
            Frame(5.0f);  // 10 left
            Press(SDLK_z, 0.1f);
        } else {
            for (int i = 0; i < 20 && !level->restart; ++i)
                Frame(1.0f);
        }
        ASSERT_TRUE(level->restart);
        EXPECT_EQ(ScriptNumber("resets"), 1.0);
        EXPECT_EQ(GameWide().lives, c.livesAfter);
        EXPECT_EQ(GameWide().closedStatus, c.status);
        EXPECT_EQ(level->finished, c.status != kClosedRunning);
        EXPECT_EQ(level->deathTimer, 50.0f);
        EXPECT_EQ(level->startDelay, 10.0f);
        GenericPlayer* back = Hero();
        ASSERT_NE(back, nullptr);
        EXPECT_FALSE(back->IsDead());
        if (!c.otherCheckpoint) {
            EXPECT_EQ(back->box.x, 34.0f);
            EXPECT_EQ(back->box.y, 91.0f);
            EXPECT_TRUE(back->hurtFlag);
        }
        PopPlayLevel(level);
        ASSERT_TRUE(StepUntilClosed(level));
    }
}

// A hall twice the view's height with the hero on its floor: a view kept
// at the top of it shows only the air above him.
std::string TallHall() {
    std::string map = "size 12 20\ntiles\n";
    for (int row = 0; row < 20; ++row)
        map += row < 18 ? "0 0 0 0 0 0 0 0 0 0 0 0\n" : "1 1 1 1 1 1 1 1 1 1 1 1\n";
    map += "collision\n";
    for (int row = 0; row < 20; ++row)
        map += row < 17 ? "............\n" : row == 17 ? "..P.........\n" : "############\n";
    return map + "legend # solid\nlegend P player\n";
}

// A restart brings back the camera limits that held at the checkpoint, and
// only those: the values of limits an earlier level let go of stay in the
// camera, but they are not this level's and the view follows the hero down.
TEST_F(LevelPlay, ARestartBringsBackOnlyTheLimitsThatHeld) {
    WriteLevel("", TallHall());
    Camera& camera = Camera::GetInstance();
    for (const bool heldAtCheckpoint : {false, true}) {
        SCOPED_TRACE(heldAtCheckpoint);
        // What an earlier level left: its limits, no longer held.
        camera.minX = 0.0f;
        camera.minY = 0.0f;
        camera.maxX = 320.0f;
        camera.maxY = 0.0f;
        camera.limitsLocked = false;
        GameLevel* level = OpenLevel();
        PastReady(level);
        if (heldAtCheckpoint) {
            // The level's own: the whole hall.
            camera.limitsLocked = true;
            camera.maxX = 32.0f;
            camera.maxY = 176.0f;
            level->StoreCheckpoint();
        }
        Hero()->health = 0;
        for (int i = 0; i < 30 && !level->restart; ++i)
            Frame(1.0f);
        ASSERT_TRUE(level->restart);
        PastReady(level);
        Frame(0.1f);
        EXPECT_EQ(camera.limitsLocked, heldAtCheckpoint);
        if (heldAtCheckpoint) {
            EXPECT_EQ(camera.maxX, 32.0f);
            EXPECT_EQ(camera.maxY, 176.0f);
        }
        const GenericPlayer* hero = Hero();
        ASSERT_NE(hero, nullptr);
        const GenericRect<int>& view = camera.rect;
        EXPECT_GE(hero->box.y, static_cast<float>(view.y));
        EXPECT_LE(hero->box.y + hero->box.h, static_cast<float>(view.y + view.h));
        camera.limitsLocked = false;
        PopPlayLevel(level);
        ASSERT_TRUE(StepUntilClosed(level));
    }
}

// Pause opens on confirm; up from the first entry wraps to the last, down
// stops there; entries 1 to 3 open the option screens over the level, 4
// ends it with status 10, and resuming holds the jump back.
TEST_F(LevelPlay, ThePauseMenu) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    PastReady(level);
    Tap(kActionPause);
    Frame();
    ASSERT_TRUE(level->paused);
    EXPECT_EQ(level->pauseCursor, 0);
    Tap(kActionUp);
    Frame();
    EXPECT_EQ(level->pauseCursor, 4);
    Tap(kActionDown);
    Frame();
    EXPECT_EQ(level->pauseCursor, 4);

    struct Entry {
        int32_t cursor;
        bool (*opened)(GenericState*);
    };
    const Entry entries[] = {
        {1, [](GenericState* s) { return dynamic_cast<KBSelection*>(s) != nullptr; }},
        {2, [](GenericState* s) { return dynamic_cast<VolumeSelection*>(s) != nullptr; }},
        {3, [](GenericState* s) { return dynamic_cast<ScreenOptions*>(s) != nullptr; }},
    };
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.cursor);
        level->pauseCursor = entry.cursor;
        Tap(kActionA);
        Frame();
        Controls::GetMap().ClearForced();
        Game& game = Game::Engine();
        for (int i = 0; i < 5 && (Game::GetCurrentState() == level || Game::GetCurrentState()->frameCounter < 1);
             ++i)
            game.Step();
        GenericState* screen = Game::GetCurrentState();
        ASSERT_TRUE(entry.opened(screen));
        screen->finished = true;
        ASSERT_TRUE(StepUntilClosed(screen));
        EXPECT_EQ(Game::GetCurrentState(), level);
        EXPECT_TRUE(level->paused);
    }

    level->pauseCursor = 0;
    Tap(kActionA);
    Frame();
    EXPECT_FALSE(level->paused);
    EXPECT_EQ(level->inputCooldown, 4);
    const auto& forced = Controls::GetMap().GetForced();
    ASSERT_EQ(forced.count(kActionA), 1u);
    EXPECT_EQ(forced.at(kActionA).state, kButtonReleased);
    EXPECT_FALSE(Controls::IsDown(kActionA));

    Controls::GetMap().ClearForced();
    level->inputCooldown = 0;
    Tap(kActionSelect);
    Frame();
    ASSERT_TRUE(level->paused);
    level->pauseCursor = 4;
    Tap(kActionPause);
    Frame();
    EXPECT_TRUE(level->finished);
    EXPECT_EQ(GameWide().closedStatus, kClosedPauseQuit);
    EXPECT_TRUE(StepUntilClosed(level));
}

// The end: progress is saved unless the game demonstrates, every timed
// event goes, "finish" runs and the script's function globals are cleared
// (a global of another kind stays).
TEST_F(LevelPlay, FinishSavesClearsEventsAndTheScriptsFunctions) {
    WriteLevel("finished = 0\nupdate = 5\nfunction finish() finished = finished + 1 end\n"
               "function reset() end\nfunction start() end\n",
               kRoomMap, "<save location=\"2\"/>");
    for (const bool demonstrating : {false, true}) {
        SCOPED_TRACE(demonstrating);
        GameLevel* level = OpenLevel(1);
        GameWide().demonstration = demonstrating;
        EventScheduler::GetInstance().Add([] {}, 50.0f, 0);
        level->completed = true;
        GameWide().completionStatus[2] = false;
        const std::string log = CapturedStdout([&] { level->Finish(); });
        EXPECT_EQ(log.find("Saved progress on 2 and slot 1") != std::string::npos, !demonstrating) << log;
        EXPECT_EQ(GameWide().completionStatus[2], !demonstrating);
        EXPECT_EQ(EventScheduler::GetInstance().Count(), 0u);
        EXPECT_EQ(ScriptNumber("finished"), 1.0);
        EXPECT_EQ(ScriptNumber("update"), 5.0);
        lua_State* L = SharedLuaState();
        for (const char* name : {"finish", "reset", "start"}) {
            lua_getfield(L, LUA_GLOBALSINDEX, name);
            EXPECT_TRUE(lua_isnil(L, -1)) << name;
            lua_pop(L, 1);
        }
        GameWide().demonstration = false;
        level->finished = true;
        // Popping gives the level its Finish again; the script is gone.
        ASSERT_TRUE(StepUntilClosed(level));
    }
}

// The hero is spawned from the map on the first frame and the level camera
// follows him, and the frame chart is set up; during the ready phase nothing
// moves but everything is drawn.
TEST_F(LevelPlay, TheFirstFrameSpawnsTheHeroAndTheReadyPhaseHoldsStill) {
    WriteLevel("updates = 0\nfunction update(dt) updates = updates + 1 end\n");
    GameLevel* level = OpenLevel();
    GenericPlayer* hero = Hero();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(level->cameraTarget, hero);
    EXPECT_EQ(level->startDelay, 10.0f);
    // The timing chart of its drawing: rows five apart, values smoothed.
    EXPECT_EQ(level->frameChart.entries.size(), 5u);
    EXPECT_EQ(level->frameChart.fontSize, 5);
    EXPECT_TRUE(level->frameChart.smoothing);
    hero->box.y -= 20.0f;  // in the air: he would fall if he moved
    const float y = hero->box.y;
    Frame(1.0f);
    EXPECT_EQ(hero->box.y, y);
    EXPECT_EQ(ScriptNumber("updates"), 0.0);
    const DepthMap& drawn = ObjectsOf(*level).depthMap;
    bool heroDrawn = false;
    for (const auto& [key, objects] : drawn)
        for (GameObject* object : objects)
            heroDrawn = heroDrawn || object == hero;
    EXPECT_TRUE(heroDrawn);
    PastReady(level);
    Frame(0.1f);
    EXPECT_GT(hero->box.y, y);
    EXPECT_EQ(ScriptNumber("updates"), 1.0);
    PopPlayLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}

// Signal 4 clears the hero's was-hurt-since-the-checkpoint flag; other
// types leave it.
TEST_F(LevelPlay, TheCheckpointSignal) {
    WriteLevel("");
    GameLevel* level = OpenLevel();
    GenericPlayer* hero = Hero();
    ASSERT_NE(hero, nullptr);
    for (const auto& [type, cleared] : {std::pair{5, false}, std::pair{6, false}, std::pair{4, true}}) {
        hero->hurtSinceCheck = true;
        GameLevel::CheckSignal(type, 0);
        EXPECT_EQ(hero->hurtSinceCheck, !cleared) << type;
    }
    GameWide().currentPlayer = nullptr;
    GameLevel::CheckSignal(4, 0);  // no hero: nothing to clear
    PopPlayLevel(level);
    EXPECT_TRUE(StepUntilClosed(level));
}
