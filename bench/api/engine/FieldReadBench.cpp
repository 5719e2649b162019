// A script reading a field of an engine object through its "data" proxy
// (timer.data.m_time) against the same script reading a field of a plain
// table (plain.m_time), the same number of times. Target: at most 3 times
// the plain read.
#include "api/engine/EngineRegistrars.h"
#include "bench/support/BenchMain.h"
#include "script/binding/Registration.h"

namespace {

constexpr int kReadsPerIteration = 10000;

lua_State* BenchState() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        SharedLuaState() = state;
        luaL_dostring(state, "__REFS = {[0] = {}}; g_schedule = {}");
        RegisterTimerBindings();
        luaL_dostring(state, R"(
            timer = Timer()
            timer.data.m_time = 2.5
            plain = {m_time = 2.5}
            function readField(n)
              local timer, x = timer, 0
              for i = 1, n do x = timer.data.m_time end
              return x
            end
            function readPlain(n)
              local plain, x = plain, 0
              for i = 1, n do x = plain.m_time end
              return x
            end
        )");
        return state;
    }();
    // Repetitions of other files' benchmarks run in between, and some make
    // their own state the shared one.
    SharedLuaState() = L;
    return L;
}

void RunReads(benchmark::State& state, const char* function) {
    lua_State* L = BenchState();
    for (auto _ : state) {
        lua_getfield(L, LUA_GLOBALSINDEX, function);
        lua_pushinteger(L, kReadsPerIteration);
        lua_call(L, 1, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kReadsPerIteration);
}

void PlainFieldRead(benchmark::State& state) {
    RunReads(state, "readPlain");
}

void DataFieldRead(benchmark::State& state) {
    RunReads(state, "readField");
}

}  // namespace

BENCHMARK(PlainFieldRead)->Repetitions(5);
BENCHMARK(DataFieldRead)->Repetitions(5);
TARN_BENCH_RATIO("DataFieldRead", "PlainFieldRead");
