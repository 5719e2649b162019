// A Lua loop calling a bound free function of two numbers that returns a
// number, against the same loop calling a hand-written lua_CFunction.
// Target: at most 1.5 times the hand-written call, and no heap allocation
// per call (counted through the global allocation functions).
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/support/BenchMain.h"
#include "script/binding/Registration.h"

namespace {

std::atomic<long> allocations{0};

constexpr int kCallsPerIteration = 1000;

int RawAdd(lua_State* L) {
    lua_pushnumber(L, lua_tonumber(L, 1) + lua_tonumber(L, 2));
    return 1;
}

lua_State* BenchState() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        SharedLuaState() = state;
        CreateGlobalTable("g_bench");
        RegisterTableFunction("g_bench", "add", [](float a, float b) { return a + b; });
        lua_getfield(state, LUA_GLOBALSINDEX, "g_bench");
        lua_pushcfunction(state, RawAdd);
        lua_setfield(state, -2, "raw");
        lua_pop(state, 1);
        luaL_dostring(state, R"(
            function loop(f, n)
              local x = 0
              for i = 1, n do x = f(i, 2) end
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

void RunLoop(benchmark::State& state, const char* function) {
    lua_State* L = BenchState();
    for (auto _ : state) {
        lua_getfield(L, LUA_GLOBALSINDEX, "loop");
        lua_getfield(L, LUA_GLOBALSINDEX, "g_bench");
        lua_getfield(L, -1, function);
        lua_remove(L, -2);
        lua_pushinteger(L, kCallsPerIteration);
        lua_call(L, 2, 1);
        benchmark::DoNotOptimize(lua_tonumber(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations() * kCallsPerIteration);
}

void HandWrittenCall(benchmark::State& state) {
    RunLoop(state, "raw");
}

void BoundCall(benchmark::State& state) {
    const long before = allocations.load();
    RunLoop(state, "add");
    const double calls = static_cast<double>(state.iterations()) * kCallsPerIteration;
    state.counters["allocs_per_call"] = static_cast<double>(allocations.load() - before) / calls;
}

}  // namespace

BENCHMARK(HandWrittenCall)->Repetitions(5);
BENCHMARK(BoundCall)->Repetitions(5);
TARN_BENCH_RATIO("BoundCall", "HandWrittenCall");

// Every C++ heap allocation of the process passes here; Lua's own
// allocator (realloc) does not. The replaced pair is malloc and free, which
// the compiler cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
