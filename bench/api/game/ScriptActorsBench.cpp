// Script-driven enemies at the scale of a script state's pool: 1,500
// LuaMonsters whose OnUpdate answers for them, updated through their pool
// in one frame, against the 5 ms frame of the 200 fps cap (target: within
// it, "ratio lua_objects_1500/frame_budget" at most 1); and making 500 and
// 1,000 of them from one script chunk (target: no worse than linear,
// "ratio make_1000/make_500" at most 2.5). Each spawn that lengthens the
// state's list of live objects gives it a new list and keeps the old one
// for walks still reading it, which is what makes the making grow faster
// than the count.
#include <SDL.h>

#include <filesystem>
#include <string>

#include "api/game/GameApiBindings.h"
#include "api/game/GameRegistrars.h"
#include "bench/support/BenchMain.h"
#include "engine/camera/Camera.h"
#include "engine/core/Behavior.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/io/ResourceManager.h"
#include "game/actors/monsters/LuaMonster.h"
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
    void Render() override {}
    void Begin() override {}
    void Finish() override {}
};

// The engine with the script runtime and the LuaMonster class, and a state
// with room for 1,500 enemies on top; closed when the run ends.
EnemyState* Running() {
    static EnemyState* running = [] {
        static BenchBehavior behavior;
        InstallLuaScriptHost();
        InstallGameLuaStartApi();
        Game::SetBehavior(&behavior);
        Game& game = Game::Engine();
        game.init();
        MountGamePackage();
        RegisterLuaMonsterBindings();
        tarn::bench::AtEnd([] { Game::Engine().Close(); });
        auto* state = new EnemyState();
        ObjectsOf(*state).poolManager.AddPool<LuaMonster>(kUpdated);
        game.PushState(state);
        game.Step();
        game.Step();
        Camera::GetInstance().updateZone = {-100000, -100000, 200000, 200000};
        return state;
    }();
    return running;
}

bool RunChunk(const std::string& code) {
    lua_State* L = SharedLuaState();
    if (luaL_dostring(L, code.c_str()) != 0) {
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

}  // namespace

BENCHMARK(lua_objects_1500)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(frame_budget)->UseManualTime()->Iterations(10);
BENCHMARK(make_500)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(make_1000)->Repetitions(5)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("lua_objects_1500", "frame_budget");
TARN_BENCH_RATIO("make_1000", "make_500");
