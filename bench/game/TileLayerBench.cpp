// Drawing the three tile layers of a level under a 160 x 144 view: in the
// middle of a 256 x 256 map against inside a 16 x 16 map; the view covers
// 13 x 12 cells of either. Target: at most 1.2 times the small map (the cost follows the
// view, not the map).
#include <GL/glew.h>

#include <memory>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/assets/AssetHandle.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/image/TarnTexture.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/map/GameMap.h"
#include "game/flow/map/Tileset.h"

namespace {

class WindowOnly : public DefaultBehavior {
public:
    bool OnPreInit() override {
        StartFlags() = kStartSDL | kStartScreen;
        return true;
    }
};

// Starts the window once and draws into the screen target from then on.
void StartWindow() {
    static WindowOnly behavior;
    static bool started = false;
    if (started)
        return;
    started = true;
    Game::SetBehavior(&behavior);
    Game::Engine().init();
    ScreenManager& screen = ScreenManager::GetInstance();
    glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
    glViewport(0, 0, screen.GetScaledSize().x, screen.GetScaledSize().y);
}

// A sheet of 4 x 4 tiles, each a grey of its own.
Tileset MakeTileset() {
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = static_cast<uint8_t>(16 * ((y / 16) * 4 + x / 16));
            p[3] = 255;
        }
    TextureHandle handle =
        std::make_shared<AssetSlot<TarnTexture>>(MakeTarnTexture(pixels.data(), 64, 64, kTextureNearest));
    return Tileset(16, 16, Sprite(handle, "bench tiles", kTextureNearest));
}

GameMap MakeMap(int size) {
    GameMap map;
    map.size = {size, size};
    map.layerCount = 3;
    map.tiles = TileMatrix(3, size, size);
    for (size_t i = 0; i < map.tiles.cells.size(); ++i) {
        map.tiles.cells[i].tile = static_cast<uint16_t>(i % 16);
        map.tiles.cells[i].transform = static_cast<int32_t>(i % 5);
    }
    return map;
}

void DrawLayers(benchmark::State& state, int mapSize, GenericPoint<int> view) {
    StartWindow();
    const Tileset tileset = MakeTileset();
    GameMap map = MakeMap(mapSize);
    Camera::GetInstance().rect = {view.x, view.y, 160, 144};
    for (auto _ : state) {
        for (int layer = 0; layer < 3; ++layer)
            map.RenderLayer(tileset, layer);
        glFinish();
    }
}

void LargeMapLayers(benchmark::State& state) {
    DrawLayers(state, 256, {2000, 2000});
}

void SmallMapLayers(benchmark::State& state) {
    DrawLayers(state, 16, {48, 56});
}

}  // namespace

BENCHMARK(LargeMapLayers)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(SmallMapLayers)->Repetitions(7)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("LargeMapLayers", "SmallMapLayers");
