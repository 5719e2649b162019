// One frame of the demo level as the engine runs it, once the level is
// loaded and past its ready phase: Game::Step (the input poll, the level's
// update, its drawing into the screen target, the palette pass into the
// window and the swap), finished with glFinish so that the software
// rasteriser's work for the frame is done within it. The wait for the frame
// rate sleeps and costs no CPU.
// - level_frame: CPU time of the main thread. Target: at most 0.25 of the
//   5 ms frame of the 200 fps cap, "ratio level_frame/frame_budget".
// - level_frame_process: CPU time of the whole process, the rasteriser's
//   threads included (they stand in for a graphics card), printed beside
//   it as "ratio level_frame_process/frame_budget".
// - gl_reference_frame: the same frame's drawing (as the draw batch hands
//   it to GL) drawn by a minimal hand-written loop, one buffer and one draw
//   call per texture run, presented and finished the same way, in process
//   CPU time. Target: "ratio level_frame_process/gl_reference_frame" at
//   most 1.3.
// After the first frame a level loads no texture and makes no pool: both
// are counted over the run and must be 0.
#include <GL/glew.h>
#include <SDL.h>

#include <filesystem>
#include <string>

#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "bench/support/BenchMain.h"
#include "bench/support/PlainGl.h"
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

// One frame as the engine runs it, all its drawing done.
void RunFrame() {
    Game::Engine().Step();
    glFinish();
}

struct DemoRun {
    GameLevel* level = nullptr;
    // What the level held right after its first frame.
    Holdings afterFirstFrame;
    // One frame's drawing, once the level has played for a while.
    tarn::bench::RecordedFrame drawing;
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
            RunFrame();
        tarn::bench::StartRecording(made.drawing);
        RunFrame();
        tarn::bench::StopRecording();
        return made;
    }();
    return run;
}

// Runs frames of the demo level, each timed by the clock; the level must
// keep what it had and play on.
void TimeLevelFrames(benchmark::State& state, double (*clock)()) {
    const DemoRun& demo = Demo();
    GameLevel* level = demo.level;
    if (!level) {
        state.SkipWithError("the demo level did not start");
        return;
    }
    for (auto _ : state) {
        const double start = clock();
        RunFrame();
        state.SetIterationTime(clock() - start);
    }
    const Holdings now = Count(*level);
    const long textureLoads = now.textures - demo.afterFirstFrame.textures;
    const long poolAllocations = now.pools - demo.afterFirstFrame.pools;
    state.counters["texture_loads"] = static_cast<double>(textureLoads);
    state.counters["pool_allocations"] = static_cast<double>(poolAllocations);
    if (GameLevel::Current() != level || textureLoads != 0 || poolAllocations != 0 ||
        GameWide().currentPlayer == nullptr || level->paused)
        state.SkipWithError("the level loaded a texture or made a pool during play, lost its hero or paused");
}

void level_frame(benchmark::State& state) {
    TimeLevelFrames(state, tarn::bench::ThreadSeconds);
}

void level_frame_process(benchmark::State& state) {
    TimeLevelFrames(state, tarn::bench::ProcessSeconds);
}

void gl_reference_frame(benchmark::State& state) {
    const DemoRun& demo = Demo();
    if (demo.drawing.flushes.empty()) {
        state.SkipWithError("no frame of the demo level was recorded");
        return;
    }
    SDL_Window* window = ScreenManager::GetInstance().GetWindow();
    for (auto _ : state) {
        const double start = tarn::bench::ProcessSeconds();
        tarn::bench::DrawPlainly(demo.drawing);
        SDL_GL_SwapWindow(window);
        glFinish();
        state.SetIterationTime(tarn::bench::ProcessSeconds() - start);
    }
    state.counters["quads"] = static_cast<double>(demo.drawing.Quads());
    state.counters["flushes"] = static_cast<double>(demo.drawing.flushes.size());
    // The engine's drawing state as the level left it.
    ScreenManager::GetInstance().ApplyViewport();
}

// The frame budget of the 200 fps cap: 5 ms.
void frame_budget(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(0.005);
}

}  // namespace

BENCHMARK(level_frame)->UseManualTime()->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(level_frame_process)->UseManualTime()->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(gl_reference_frame)->UseManualTime()->Iterations(400)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(frame_budget)->UseManualTime()->Iterations(10);
TARN_BENCH_RATIO("level_frame", "frame_budget");
TARN_BENCH_RATIO("level_frame_process", "frame_budget");
TARN_BENCH_RATIO("level_frame_process", "gl_reference_frame");
