// One frame of the demo level once it is loaded and past its ready phase:
// the level's update and its drawing into the screen target, in CPU time
// of the whole process (the software rasteriser's threads included).
// Target: at most 0.25 of the 5 ms frame of the 200 fps cap, printed as
// "ratio level_frame/frame_budget". After the first frame a level loads no
// texture and makes no pool: both are counted over the run and must be 0.
#include <GL/glew.h>
#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <new>
#include <string>

#include "bench/support/BenchMain.h"
#include "engine/assets/AssetMannager.h"
#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/GameHooks.h"
#include "game/flow/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaScriptHost.h"

namespace {

// Heap allocations while counting is on.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

class LevelServices : public DefaultBehavior {
public:
    bool OnPreInit() override {
        StartFlags() = kStartSDL | kStartScreen | kStartAudio | kStartInput | kStartLua;
        return true;
    }
};

// The program's folder: the packages and the scripts the build laid out.
std::string ProgramFolder() {
    char* path = SDL_GetBasePath();
    std::string folder = path ? path : "";
    SDL_free(path);
    return folder;
}

void CopyBeside(const std::string& from, const std::string& name) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(GetBasePath(name)).parent_path(), error);
    std::filesystem::copy_file(from + name, GetBasePath(name), std::filesystem::copy_options::overwrite_existing,
                               error);
}

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a frame could load or make: textures in the asset tables, pools and
// their capacities.
struct Holdings {
    size_t textures = 0;
    size_t pools = 0;
    long slots = 0;
    bool operator==(const Holdings&) const = default;
};

Holdings Count(GameLevel& level) {
    Holdings held;
    held.textures = level.assetManager.GetTextures().size() + AssetMannager::GetGlobal().GetTextures().size();
    StateObjects& objects = ObjectsOf(level);
    for (const PoolEntry& pool : objects.poolManager.GetEntries()) {
        ++held.pools;
        held.slots += pool.count();
    }
    if (objects.particlePool)
        held.slots += objects.particlePool->GetCapacity();
    return held;
}

// The engine with the demo level on top, past its ready phase.
GameLevel* DemoLevel() {
    static GameLevel* level = [] {
        static LevelServices behavior;
        InstallLuaScriptHost();
        InstallGameHooks();
        Game::SetBehavior(&behavior);
        Game& game = Game::Engine();
        game.init();
        const std::string folder = ProgramFolder();
        for (const auto& [file, alias] : {std::pair{"data.kelp", "kestrun"}, std::pair{"pallet.kelp", "pallet"},
                                          std::pair{"snd.kelp", "sound"}, std::pair{"bgm.kelp", "bgmusic"}}) {
            CopyBeside(folder, file);
            ResourceManager::GetInstance().Load(file, alias);
        }
        CopyBeside(folder, "lua/levels/demo.lua");
        auto* made = new GameLevel("kestrun:levels/demo.xml", false, -1);
        game.PushState(made);
        game.Begin();
        while (made->frameCounter < 1)
            game.Step();
        while (made->startDelay > 0.0f)
            made->Update(1.0f);
        return made;
    }();
    return level;
}

void level_frame(benchmark::State& state) {
    GameLevel* level = DemoLevel();
    ScreenManager& screen = ScreenManager::GetInstance();
    // The first frame of play has run: what it made is the level's for good.
    level->Update(0.05f);
    const Holdings before = Count(*level);
    long frames = 0;
    allocations = 0;
    for (auto _ : state) {
        const double start = ProcessSeconds();
        counting = true;
        level->Update(0.05f);
        glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
        screen.ApplyViewport();
        glClear(GL_COLOR_BUFFER_BIT);
        level->Render();
        glFinish();
        counting = false;
        state.SetIterationTime(ProcessSeconds() - start);
        ++frames;
    }
    const Holdings after = Count(*level);
    const long textureLoads = static_cast<long>(after.textures) - static_cast<long>(before.textures);
    const long poolAllocations =
        static_cast<long>(after.pools - before.pools) + (after.slots - before.slots);
    state.counters["texture_loads"] = static_cast<double>(textureLoads);
    state.counters["pool_allocations"] = static_cast<double>(poolAllocations);
    state.counters["heap_allocs_per_frame"] =
        frames ? static_cast<double>(allocations.load()) / static_cast<double>(frames) : 0.0;
    if (textureLoads != 0 || poolAllocations != 0 || GameWide().currentPlayer == nullptr)
        state.SkipWithError("the level loaded a texture or made a pool during play, or lost its hero");
}

// The frame budget of the 200 fps cap: 5 ms.
void frame_budget(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(0.005);
}

}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK(level_frame)->UseManualTime()->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(frame_budget)->UseManualTime()->Iterations(10);
TARN_BENCH_RATIO("level_frame", "frame_budget");
