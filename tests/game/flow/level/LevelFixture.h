#pragma once
// Runs a level on the engine's state stack with the window, sound, input
// and scripts up and the demo's packages mounted. The level is made from a
// description the test writes, with a script and a tile map of its own, so
// that what the map spawns and what the script answers are the test's.
// Frames are run by hand at a chosen time step.
#include <string>

#include "game/actors/heroes/GenericPlayer.h"
#include "game/flow/level/GameLevel.h"
#include "tests/game/flow/menus/MenuFixture.h"

namespace tarn::test {

// A small room: the hero at tile (2, 6) on two rows of ground, the view's
// width and height.
constexpr const char* kRoomMap =
    "size 12 9\n"
    "tiles\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 0 0 0 0 0 0 0 0 0 0\n"
    "1 1 1 1 1 1 1 1 1 1 1 1\n"
    "1 1 1 1 1 1 1 1 1 1 1 1\n"
    "collision\n"
    "............\n"
    "............\n"
    "............\n"
    "............\n"
    "............\n"
    "............\n"
    "..P.........\n"
    "############\n"
    "############\n"
    "legend # solid\n"
    "legend P player\n";

class LevelTest : public MenuTest {
protected:
    LevelTest() { services |= kStartLua; }
    void SetUp() override;
    void TearDown() override;

    // Writes "lvl.xml": the script text as "lvl.lua", the map source as
    // "lvl.tem" with an empty animation file, the demo's pictures and
    // music, and the extra elements.
    static void WriteLevel(const std::string& script, const std::string& mapSource = kRoomMap,
                           const std::string& extra = "");
    // Makes the level of "lvl.xml" (or another file) and runs the engine
    // until the level is on top and its first frame has run.
    GameLevel* OpenLevel(int32_t slot = -1, const std::string& file = "lvl.xml");
    // Frames until the ready phase is over.
    void PastReady(GameLevel* level);
    // One frame's input and update, without drawing: for long fights
    // whose picture no check reads.
    void UpdateOnly(float dt);
    // A number global of the script; -1 when it holds no number.
    static double ScriptNumber(const char* global);

    static GenericPlayer* Hero() { return GetCurrentPlayer(); }
};

}  // namespace tarn::test
