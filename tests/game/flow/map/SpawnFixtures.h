#pragma once
// Collision layers made by the tests, spawned into a level of block pools
// with a script that records what the spawner hands it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/flow/map/ActorFactories.h"
#include "game/flow/map/GameMap.h"
#include "tests/game/actors/blocks/BlockWorld.h"
#include "tests/script/ScriptHarness.h"

namespace tarn::test {

// Records every call of the spawner's script functions as a line of its
// arguments; dump() joins them with ";".
constexpr const char* kRecordingScript = R"(
calls = {}
local function record(name, ...)
    local parts = {name}
    for i = 1, select('#', ...) do parts[#parts + 1] = tostring((select(i, ...))) end
    calls[#calls + 1] = table.concat(parts, ",")
end
function onMakeObject(...) record("object", ...) end
function onSummonPlayer(...) record("player", ...) end
function dump() return table.concat(calls, ";") end
)";

// A map of w x h empty cells (id 0).
inline GameMap BlankMap(int w, int h) {
    GameMap map;
    map.size = {w, h};
    map.collision = TileGrid<CollisionCell>(h, w);
    map.mergeMarks = TileGrid<uint8_t>(h, w);
    return map;
}

inline CollisionCell& Put(GameMap& map, int x, int y, uint16_t id, std::initializer_list<uint16_t> shorts = {},
                          std::initializer_list<const char*> strings = {}) {
    CollisionCell& cell = *map.collision.At(y, x);
    cell.id = id;
    for (uint16_t value : shorts)
        cell.shorts[cell.shortCount++] = value;
    for (const char* text : strings)
        cell.strings[cell.stringCount++] = text;
    return cell;
}

struct SpawnWorld {
    explicit SpawnWorld(const char* script = kRecordingScript) : lua(script, kStartSDL) {}
    ~SpawnWorld() { GetActorMakers() = ActorMakers(); }

    // Spawns the map and answers what was logged meanwhile.
    std::string Spawn(GameMap& map, const std::string& bossType = "") {
        LogCapture log;
        map.SpawnObjects(bossType);
        return log.Take();
    }
    std::string Calls() { return lua.Text("dump()"); }

    ScriptHarness lua;
    BlockLevel level;
};

}  // namespace tarn::test
