// g_map: the running level's tile map (finding, reading and changing
// cells), its camera blocks, and where its cylinder and background image
// are drawn. Without a running level or map the queries answer nothing
// and the setters do nothing.
#include <algorithm>
#include <vector>

#include "api/game/CurrentLevel.h"
#include "api/game/GameApiBindings.h"
#include "game/flow/map/GameMap.h"
#include "script/binding/Registration.h"
#include "script/convert/Numbers.h"

namespace {

constexpr const char* kTable = "g_map";
// SeekTiles' default area: the whole map.
const GenericRect<float> kWholeMap{0.0f, 0.0f, -1.0f, -1.0f};

GameMap* CurrentMap() {
    GameLevel* level = tarn::api::CurrentLevel();
    return level ? level->map.get() : nullptr;
}

std::vector<GenericPoint3<float>> SeekTiles(std::vector<int32_t> tiles, GenericRect<float> area) {
    std::vector<GenericPoint3<float>> cells;
    if (GameMap* map = CurrentMap())
        for (const GenericPoint3<int>& cell : map->SeekTiles(tiles, area))
            cells.emplace_back(static_cast<float>(cell.x), static_cast<float>(cell.y), static_cast<float>(cell.z));
    return cells;
}

// {x = tile, y = the cell's value as an unsigned number}; a cell outside
// the map is logged and reads as {0, 0}.
GenericPoint<float> GetTileInfo(GenericPoint3<float> cell) {
    GameMap* map = CurrentMap();
    if (!map)
        return {0.0f, 0.0f};
    const TileCell* found = map->tiles.At(cell.z, cell.y, cell.x);
    if (!found)
        return {0.0f, 0.0f};
    return {static_cast<float>(found->tile), static_cast<float>(static_cast<uint32_t>(found->value))};
}

bool SetTile(GenericPoint3<float> cell, int32_t tile, int32_t angle, int32_t flip) {
    GameMap* map = CurrentMap();
    return map && map->SetTile(tilegrid::Truncate(cell.x), tilegrid::Truncate(cell.y), tilegrid::Truncate(cell.z),
                               tile, angle, flip);
}

// Added to the level's live camera blocks, which its camera keeps out of
// until the next death rebuilds them from the map. Answers false, always.
bool SetCameraBlock(GenericPoint<float> point) {
    if (GameLevel* level = tarn::api::CurrentLevel())
        level->liveCameraBlocks.push_back(point);
    return false;
}

bool DeleteCameraBlock(GenericPoint<float> point) {
    if (GameLevel* level = tarn::api::CurrentLevel()) {
        auto& blocks = level->liveCameraBlocks;
        blocks.erase(std::remove_if(blocks.begin(), blocks.end(),
                                    [&](const GenericPoint<float>& p) { return p.x == point.x && p.y == point.y; }),
                     blocks.end());
    }
    return false;
}

// A setter of one value of the running level.
template <typename V>
auto LevelSetter(V GameLevel::*member) {
    return [member](V value) {
        if (GameLevel* level = tarn::api::CurrentLevel())
            level->*member = value;
    };
}

}  // namespace

void RegisterMapFunctions() {
    RegisterTableFunction(kTable, "SeekTile", [](int32_t tile) { return SeekTiles({tile}, kWholeMap); });
    RegisterTableFunction(kTable, "GetTileInfo", GetTileInfo);
    RegisterTableFunction(kTable, "ShowCylinder", LevelSetter(&GameLevel::showCylinder));
    RegisterTableFunction(kTable, "SetParallaxMulX", LevelSetter(&GameLevel::parallaxMulX));
    RegisterTableFunction(kTable, "SetCylinderOffset", LevelSetter(&GameLevel::cylinderOffset));
    RegisterTableFunction(kTable, "SetCylinderZ", LevelSetter(&GameLevel::cylinderZ));
    RegisterTableFunction(kTable, "SetCylinderY", LevelSetter(&GameLevel::cylinderY));
    RegisterTableFunction(kTable, "SetCylinderX", LevelSetter(&GameLevel::cylinderX));
    RegisterTableFunction(kTable, "SetCylinderHeight", LevelSetter(&GameLevel::cylinderHeight));
    RegisterTableFunction(kTable, "SetParallaxMulY", LevelSetter(&GameLevel::parallaxMulY));
    RegisterTableFunction(kTable, "SetParallaxYOffset", LevelSetter(&GameLevel::parallaxYOffset));
    RegisterTableFunction(kTable, "SetBackgroundY", LevelSetter(&GameLevel::backgroundY));
    RegisterTableFunction(kTable, "SetBackgroundYSpeed", LevelSetter(&GameLevel::backgroundYSpeed));
    RegisterTableFunction(kTable, "GetBackgroundY", [] {
        GameLevel* level = tarn::api::CurrentLevel();
        return level ? tarn::script::NumberToInt32(level->backgroundY) : 0;
    });
    RegisterTableFunction(kTable, "SeekTiles", SeekTiles, kWholeMap);
    RegisterTableFunction(kTable, "SetCameraBlock", SetCameraBlock);
    RegisterTableFunction(kTable, "DeleteCameraBlock", DeleteCameraBlock);
}

// Entered among g_level's functions, as the table always had it.
void RegisterMapSetTile() {
    RegisterTableFunction(kTable, "SetTile", SetTile, int32_t{0}, int32_t{0});
}
