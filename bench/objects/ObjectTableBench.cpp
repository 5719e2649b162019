// Handing game objects to Lua for the first time: the object table, its
// "data" proxy and the script handles, against a plain table of the same
// size made with lua_createtable.
#include <vector>

#include "bench/support/BenchMain.h"
#include "objects/GameObject.h"
#include "objects/binding/GameObjectTables.h"
#include "script/binding/Registration.h"

namespace {

constexpr int kObjectsPerIteration = 256;

lua_State* BenchState() {
    static lua_State* L = [] {
        lua_State* state = luaL_newstate();
        luaL_openlibs(state);
        SharedLuaState() = state;
        RegisterBorrowedClass<GameObject>("GameObject", [](lua_State*) { return nullptr; });
        return state;
    }();
    // Repetitions of other files' benchmarks run in between, and some make
    // their own state the shared one.
    SharedLuaState() = L;
    return L;
}

// A fresh state table, so every push makes a new object table; the garbage
// of the previous round is collected outside the timing.
void ResetStateTable(lua_State* L) {
    luaL_dostring(L, "__REFS = {[0] = {}}; collectgarbage(); collectgarbage()");
}

void PushObjectTables(benchmark::State& state) {
    lua_State* L = BenchState();
    std::vector<GameObject> objects(kObjectsPerIteration);
    for (auto _ : state) {
        state.PauseTiming();
        ResetStateTable(L);
        state.ResumeTiming();
        for (GameObject& object : objects) {
            PushGameObject(L, &object, "GameObject");
            lua_pop(L, 1);
        }
    }
    state.SetItemsProcessed(state.iterations() * kObjectsPerIteration);
}

void PushPlainTables(benchmark::State& state) {
    lua_State* L = BenchState();
    for (auto _ : state) {
        state.PauseTiming();
        ResetStateTable(L);
        state.ResumeTiming();
        lua_getfield(L, LUA_GLOBALSINDEX, "__REFS");
        lua_rawgeti(L, -1, 0);
        for (int i = 0; i < kObjectsPerIteration; ++i) {
            lua_createtable(L, 0, 4);
            for (const char* key : {"id", "type", "data", "__self"}) {
                lua_pushnumber(L, i);
                lua_setfield(L, -2, key);
            }
            lua_rawseti(L, -2, i + 1);  // kept, as a booked object table is
        }
        lua_pop(L, 2);
    }
    state.SetItemsProcessed(state.iterations() * kObjectsPerIteration);
}

}  // namespace

BENCHMARK(PushPlainTables)->Repetitions(5);
BENCHMARK(PushObjectTables)->Repetitions(5);
TARN_BENCH_RATIO("PushObjectTables", "PushPlainTables");
