// A Lua hook called from native code through CallFromField (the bootstrap
// function finds the object's table in __REFS and the hook on it, inside
// the protected call with its traceback handler) against a plain lua_pcall
// of the same function with the same arguments.
// Target: at most 2 times the plain call.
#include "bench/support/BenchMain.h"
#include "script/runtime/BootstrapChunks.h"
#include "script/runtime/LuaCaller.h"

namespace {

// Stands for a game object: only its address matters.
int hookedObject = 0;

lua_State* BenchState() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        SharedLuaState() = state;
        luaL_dostring(state, "__REFS = {}");
        luaL_dostring(state, kBootstrapChunk);
        // The object's table under the state key 0 (no state runs here).
        luaL_dostring(state, R"(
            hooked = {t = 0}
            function hooked:OnUpdate(dt) self.t = self.t + dt end
        )");
        lua_getfield(state, LUA_GLOBALSINDEX, "__REFS");
        lua_rawgeti(state, -1, 0);
        lua_pushnumber(state, AddressNumber(&hookedObject));
        lua_getfield(state, LUA_GLOBALSINDEX, "hooked");
        lua_rawset(state, -3);
        lua_pop(state, 2);
        return state;
    }();
    // Repetitions of other files' benchmarks run in between, and some make
    // their own state the shared one.
    SharedLuaState() = L;
    return L;
}

void PlainPcall(benchmark::State& state) {
    lua_State* L = BenchState();
    lua_getfield(L, LUA_GLOBALSINDEX, "hooked");
    const int hooked = lua_gettop(L);
    for (auto _ : state) {
        lua_getfield(L, hooked, "OnUpdate");
        lua_pushvalue(L, hooked);
        lua_pushnumber(L, 0.5);
        benchmark::DoNotOptimize(lua_pcall(L, 2, 1, 0));
        lua_pop(L, 1);
    }
    lua_settop(L, 0);
}

void CallFromFieldHook(benchmark::State& state) {
    BenchState();
    for (auto _ : state)
        benchmark::DoNotOptimize(CallFromField("OnUpdate", &hookedObject, 0.5f));
}

}  // namespace

BENCHMARK(PlainPcall)->Repetitions(5);
BENCHMARK(CallFromFieldHook)->Repetitions(5);
TARN_BENCH_RATIO("CallFromFieldHook", "PlainPcall");
