// One frame of the demo level, started as "--level" starts it, once it is
// loaded and past its ready phase: the input poll, the level's update and
// its drawing into the screen target, in CPU time of the frame's thread.
// Target: at most 0.25 of the 5 ms frame of the 200 fps cap, printed as
// "ratio level_frame/frame_budget". After the first frame a level loads no
// texture and makes no pool: both are counted over the run and must be 0.
#include <GL/glew.h>
#include <SDL.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "bench/support/BenchMain.h"
#include "engine/assets/AssetMannager.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/input/InputManager.h"
#include "engine/io/BasePath.h"
#include "engine/render/ScreenManager.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameHooks.h"
#include "game/world/GameWideState.h"
#include "game/flow/level/GameLevel.h"
#include "objects/effects/Particle.h"
#include "objects/pool/Basepool.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaScriptHost.h"

namespace {

// The program's folder: the packages and the scripts the build laid out.
std::string ProgramFolder() {
    char* path = SDL_GetBasePath();
    std::string folder = path ? path : "";
    SDL_free(path);
    return folder;
}

// The game's files beside the run's own base folder, so that what the
// game writes (the log, the settings) stays out of the build.
void CopyGameFiles() {
    namespace fs = std::filesystem;
    const fs::path from = ProgramFolder();
    std::error_code error;
    for (const char* name : {"engine", "lua", "data.kelp", "pallet.kelp", "snd.kelp", "bgm.kelp"})
        fs::copy(from / name, fs::path(GetBasePath(name)),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
}

// CPU seconds of the calling thread: the frame's own work, the driver's
// share of it included; the software rasteriser's worker threads stand in
// for a graphics card and are not counted.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a frame could load or make: textures in the asset tables, and pools
// (a pool's storage is made once, with the pool).
struct Holdings {
    long textures = 0;
    long pools = 0;
};

Holdings Count(GameLevel& level) {
    StateObjects& objects = ObjectsOf(level);
    const size_t textures =
        level.assetManager.GetTextures().size() + AssetMannager::GetGlobal().GetTextures().size();
    const size_t pools = objects.poolManager.GetEntries().size() + (objects.particlePool ? 1 : 0);
    return {static_cast<long>(textures), static_cast<long>(pools)};
}

// One frame as the engine runs it, without its wait for the frame rate.
void RunFrame(GameLevel& level) {
    ScreenManager& screen = ScreenManager::GetInstance();
    InputManager::GetInstance().Update(0.05f);
    level.Update(0.05f);
    glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
    screen.ApplyViewport();
    glClear(GL_COLOR_BUFFER_BIT);
    level.Render();
    glFinish();
}

struct DemoRun {
    GameLevel* level = nullptr;
    // What the level held right after its first frame.
    Holdings afterFirstFrame;
};

// The program as "--level" starts it, with the demo level on top, past its
// ready phase and a few hundred frames of play (the driver has made what it
// draws with by then); closed when the process ends.
const DemoRun& Demo() {
    static const DemoRun run = [] {
        CopyGameFiles();
        for (const char* arg : {"bench", "--level", "kestrun:levels/demo.xml"})
            ConfigManager::GetInstance().AddArg(arg);
        InstallLuaScriptHost();
        InstallEngineScriptApi();
        InstallGameLuaStartApi();
        InstallGameOnLoadApi();
        InstallGameHooks();
        Game& game = Game::Engine();
        Game::SetBehavior(&GameBehavior::GetInstance());
        game.init();
        game.Begin();
        tarn::bench::AtEnd([] { Game::Engine().Close(); });
        DemoRun made;
        made.level = GameLevel::Current();
        if (!made.level)
            return made;
        while (made.level->frameCounter < 1)
            game.Step();
        made.afterFirstFrame = Count(*made.level);
        while (made.level->startDelay > 0.0f)
            made.level->Update(1.0f);
        for (int i = 0; i < 200; ++i)
            RunFrame(*made.level);
        return made;
    }();
    return run;
}

void level_frame(benchmark::State& state) {
    const DemoRun& demo = Demo();
    GameLevel* level = demo.level;
    if (!level) {
        state.SkipWithError("the demo level did not start");
        return;
    }
    for (auto _ : state) {
        const double start = ThreadSeconds();
        RunFrame(*level);
        state.SetIterationTime(ThreadSeconds() - start);
    }
    const Holdings now = Count(*level);
    const long textureLoads = now.textures - demo.afterFirstFrame.textures;
    const long poolAllocations = now.pools - demo.afterFirstFrame.pools;
    state.counters["texture_loads"] = static_cast<double>(textureLoads);
    state.counters["pool_allocations"] = static_cast<double>(poolAllocations);
    if (textureLoads != 0 || poolAllocations != 0 || GameWide().currentPlayer == nullptr || level->paused)
        state.SkipWithError("the level loaded a texture or made a pool during play, lost its hero or paused");
}

// The frame budget of the 200 fps cap: 5 ms.
void frame_budget(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(0.005);
}

}  // namespace

BENCHMARK(level_frame)->UseManualTime()->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(frame_budget)->UseManualTime()->Iterations(10);
TARN_BENCH_RATIO("level_frame", "frame_budget");
