// The level on the stack: its first frame, its frame and its end, as far as
// the loaded level needs them to run, close and save.
#include <cstdio>

#include "engine/input/InputManager.h"
#include "engine/render/Primitives.h"
#include "game/flow/GameWideState.h"
#include "game/flow/Palette.h"
#include "game/flow/SaveSlot.h"
#include "game/flow/level/GameLevel.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaCaller.h"

namespace {
// Wipe pixels per time-step unit.
constexpr float kWipeSpeed = 80.0f;
}  // namespace

void GameLevel::Begin() {
    GameWide().BeginLevelFrame();
    liveCameraBlocks.insert(liveCameraBlocks.end(), mapCameraBlocks.begin(), mapCameraBlocks.end());
    CallLuaGlobal("start");
}

void GameLevel::Update(float dt) {
    GameWideState& wide = GameWide();
    if (completing) {
        wipe -= dt * kWipeSpeed;
        if (wipe <= 0.0f) {
            std::printf("aaa: %s\n", fileName.c_str());
            finished = true;
            wide.closedStatus = kClosedCompleted;
            wide.levelTimer = 0.0f;
            completed = true;
            SaveProgress(completed);
            return;
        }
    }
    if (InputManager::GetInstance().quitRequested) {
        // The engine's close gives the level its Finish, which saves.
        closeRequest = true;
        wide.closedStatus = kClosedQuitRequest;
    }
    if (map)
        map->UpdateAnimatedTiles(dt);
    StateObjects& objects = ObjectsOf(*this);
    if (objects.particlePool)
        objects.particlePool->UpdateVisible(dt);
    objects.poolManager.UpdateAll(dt);
    objects.depthMap.clear();
    objects.poolManager.CollectVisible(objects.depthMap);
    if (objects.particlePool)
        objects.particlePool->CollectVisible(objects.depthMap);
    CallLuaGlobal("update", dt);
}

void GameLevel::Render() {
    background.Render(0, 0, 0.0);
    if (map && tileset)
        for (int layer = 0; layer < map->layerCount; ++layer)
            map->RenderLayer(*tileset, layer);
    for (auto& [key, drawn] : ObjectsOf(*this).depthMap)
        for (GameObject* object : drawn)
            object->Render();
    if (completing) {
        const float* colour = CurrentPalette().colors[0];
        DrawSquareColor({wipe, 0.0f, 160.0f, 144.0f}, static_cast<uint8_t>(colour[0]),
                        static_cast<uint8_t>(colour[1]), static_cast<uint8_t>(colour[2]), 255, false, 0.0f);
    }
}

void GameLevel::Finish() {
    SaveProgress(completed);
    CallLuaGlobal("finish");
}

void GameLevel::SaveProgress(bool done) {
    SaveSlot::SaveProgress(progressIndex, done);
}

void GameLevel::CompleteLevel(bool withWipe) {
    if (completing)
        return;
    completing = true;
    wipe = withWipe ? 160.0f : 0.0f;
}
