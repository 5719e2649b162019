// Script-driven enemies at the scale of a script state's pool: 1,500
// LuaMonsters whose OnUpdate answers for them, updated through their pool
// in one frame, against the 5 ms frame of the 200 fps cap (target: within
// it, "ratio lua_objects_1500/frame_budget" at most 1); and making 500 and
// 1,000 of them from one script chunk (target: no worse than linear,
// "ratio make_1000/make_500" at most 2.5).
// Drawing: 1,500 of them, each with an enemy sheet given by the script,
// drawn through their pool into the screen target (the window's size) and
// finished, in CPU time of the whole process (the software rasteriser's
// threads stand in for a graphics card), against the same 1,500 quads drawn
// by a minimal hand-written GL loop, one buffer and one draw call (target:
// "ratio sprites_1500/gl_reference" at most 1.3).
#include <GL/glew.h>
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "api/game/GameApiBindings.h"
#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "bench/support/BenchMain.h"
#include "bench/support/PlainGl.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/ScreenManager.h"
#include "game/actors/monsters/LuaMonster.h"
#include "objects/pool/DepthMap.h"
#include "objects/pool/StateObjects.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaScriptHost.h"

namespace {

constexpr int kUpdated = 1500;

// SDL, the window (the enemies' pictures are textures) and Lua.
class BenchBehavior : public DefaultBehavior {
public:
    bool OnPreInit() override {
        StartFlags() = kStartSDL | kStartScreen | kStartLua;
        return true;
    }
};

// The game's package, copied from the program's folder (where the build
// put it) into the run's own base folder.
void MountGamePackage() {
    char* path = SDL_GetBasePath();
    const std::filesystem::path folder = path ? path : "";
    SDL_free(path);
    std::error_code error;
    std::filesystem::copy(folder / "data.kelp", std::filesystem::path(GetBasePath("data.kelp")),
                          std::filesystem::copy_options::overwrite_existing, error);
    ResourceManager::GetInstance().Load("data.kelp", "kestrun");
}

class EnemyState : public State {
public:
    void Update(float dt) override { ObjectsOf(*this).poolManager.UpdateAll(dt); }
    // As a level draws its objects: those in view, by draw key.
    void Render() override {
        drawn.clear();
        ObjectsOf(*this).poolManager.CollectVisible(drawn);
        for (auto& [key, objects] : drawn)
            for (GameObject* object : objects)
                object->Render();
    }
    void Begin() override {}
    void Finish() override {}

private:
    DepthMap drawn;
};

// The engine with the script runtime, the LuaMonster and Sprite classes, a
// 640 x 576 window and a state with room for 1,500 enemies on top; closed
// when the run ends.
EnemyState* Running() {
    static EnemyState* running = [] {
        static BenchBehavior behavior;
        InstallLuaScriptHost();
        InstallGameLuaStartApi();
        Game::SetBehavior(&behavior);
        Game& game = Game::Engine();
        game.init();
        // The game's window: four times the logical screen, and the screen
        // target at its size.
        ScreenManager& screen = ScreenManager::GetInstance();
        SDL_SetWindowSize(screen.GetWindow(), 640, 576);
        screen.OnWindowResized();
        MountGamePackage();
        RegisterLuaMonsterBindings();
        RegisterSpriteBindings();
        tarn::bench::AtEnd([] { Game::Engine().Close(); });
        auto* state = new EnemyState();
        ObjectsOf(*state).poolManager.AddPool<LuaMonster>(kUpdated);
        game.PushState(state);
        game.Step();
        game.Step();
        Camera& camera = Camera::GetInstance();
        camera.updateZone = {-100000, -100000, 200000, 200000};
        camera.renderZone = camera.updateZone;
        camera.rect = {0, 0, 160, 144};
        return state;
    }();
    return running;
}

bool RunChunk(const std::string& code) {
    lua_State* L = SharedLuaState();
    if (luaL_dostring(L, code.c_str()) != 0) {
        std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        lua_pop(L, 1);
        return false;
    }
    return true;
}

// Ends every enemy and forgets their tables.
void Clear() {
    RunChunk("for _, m in ipairs(enemies or {}) do m:Kill() end enemies = {} collectgarbage()");
    ObjectsOf(*Running()).poolManager.RebuildObjectList();
}

void lua_objects_1500(benchmark::State& state) {
    EnemyState* running = Running();
    Clear();
    const bool made = RunChunk(R"(
        local Counter = setmetatable({}, { __index = LuaMonster, __call = getmetatable(LuaMonster).__call })
        function Counter:OnUpdate(dt)
            self.t = (self.t or 0) + dt
            return true
        end
        enemies = {}
        for i = 1, )" + std::to_string(kUpdated) + R"( do enemies[i] = Counter(i, 40) end
    )");
    if (!made || ObjectsOf(*running).poolManager.GetObjects(-1).count != kUpdated) {
        state.SkipWithError("the enemies were not made");
        return;
    }
    for (auto _ : state)
        running->Update(0.05f);
    Clear();
}

// The frame budget of the 200 fps cap: 5 ms.
void frame_budget(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(0.005);
}

void Make(benchmark::State& state, int count) {
    Running();
    const std::string chunk = "enemies = {} for i = 1, " + std::to_string(count) +
                              " do enemies[i] = LuaMonster(i, 40) end";
    for (auto _ : state) {
        state.PauseTiming();
        Clear();
        state.ResumeTiming();
        if (!RunChunk(chunk))
            state.SkipWithError("the chunk failed");
    }
    Clear();
}

void make_500(benchmark::State& state) {
    Make(state, 500);
}
void make_1000(benchmark::State& state) {
    Make(state, 1000);
}

// 1,500 enemies spread over the screen, each given the sheet by the script.
bool MakeDrawnEnemies() {
    Running();
    Clear();
    const bool made = RunChunk(R"(
        local sheet = Sprite("kestrun:melee robot.png")
        enemies = {}
        for i = 1, )" + std::to_string(kUpdated) + R"( do
          local m = LuaMonster((i * 7) % 150, 32 + (i * 13) % 110)
          m:SetSprite(sheet)
          enemies[i] = m
        end
    )");
    // Past the hit flash every enemy starts with.
    Running()->Update(0.05f);
    return made && ObjectsOf(*Running()).poolManager.GetObjects(-1).count == kUpdated;
}

// Draws the running state as Game::Render would, into the cleared screen
// target, all of it done.
void DrawEnemies() {
    ScreenManager& screen = ScreenManager::GetInstance();
    screen.ApplyViewport();
    glBindFramebuffer(GL_FRAMEBUFFER, screen.targetFramebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    Running()->Render();
    tarn::FlushDrawing();
    glFinish();
}

void sprites_1500(benchmark::State& state) {
    if (!MakeDrawnEnemies()) {
        state.SkipWithError("the enemies were not made");
        return;
    }
    DrawEnemies();
    for (auto _ : state) {
        const double start = tarn::bench::ProcessSeconds();
        DrawEnemies();
        state.SetIterationTime(tarn::bench::ProcessSeconds() - start);
    }
    state.counters["target_width"] = ScreenManager::GetInstance().GetScaledSize().x;
    Clear();
}

void gl_reference(benchmark::State& state) {
    if (!MakeDrawnEnemies()) {
        state.SkipWithError("the enemies were not made");
        return;
    }
    tarn::bench::RecordedFrame frame;
    tarn::bench::StartRecording(frame);
    DrawEnemies();
    tarn::bench::StopRecording();
    Clear();
    if (frame.Quads() != kUpdated || frame.flushes.size() != 1 || frame.flushes[0].runs.size() != 1) {
        state.SkipWithError("the enemies were not drawn as 1,500 quads of one run");
        return;
    }
    ScreenManager& screen = ScreenManager::GetInstance();
    for (auto _ : state) {
        const double start = tarn::bench::ProcessSeconds();
        tarn::bench::DrawPlainly(frame);
        glFinish();
        state.SetIterationTime(tarn::bench::ProcessSeconds() - start);
    }
    screen.ApplyViewport();
}

}  // namespace

BENCHMARK(lua_objects_1500)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(frame_budget)->UseManualTime()->Iterations(10);
BENCHMARK(make_500)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(make_1000)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(sprites_1500)->UseManualTime()->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(gl_reference)->UseManualTime()->Iterations(100)->Repetitions(5)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("lua_objects_1500", "frame_budget");
TARN_BENCH_RATIO("make_1000", "make_500");
TARN_BENCH_RATIO("sprites_1500", "gl_reference");
