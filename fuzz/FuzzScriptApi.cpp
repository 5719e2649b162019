// Both script APIs under abuse: the real program's Lua runtime, with every
// registrar of the engine's and the game's API, started once (the game's
// start-up hook included, with a window nobody sees), then driven by each
// input through the driver chunk (ScriptApiDriver.h). The driver calls every
// registered function, method and constructor with generated arguments,
// replaces globals between calls and runs frames now and then. A crash, a
// sanitizer report, a Lua error that comes out of a frame's native code or
// a call that takes more than a second of processor time is a fault; Lua
// errors and log lines are what a script's mistakes should give. Freed
// memory is filled (FuzzMain.cpp), so that a table left reaching a deleted
// object fails when it is used.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "engine/core/Game.h"
#include "engine/core/GenericState.h"
#include "engine/io/BasePath.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/ScriptApiDriver.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameHooks.h"
#include "script/runtime/EventScheduler.h"
#include "script/runtime/LuaCaller.h"
#include "script/runtime/LuaScriptHost.h"
#include "script/runtime/ScriptRecords.h"

namespace {

namespace fs = std::filesystem;

// The state the driver's calls run in: it does nothing of its own and is
// never finished by the harness, so every input starts on it.
class QuietState final : public State {
public:
    // The harness's state stands for the program's own first state, which
    // scripts may close (g_level.Close): the game would end and run no
    // frame for any later input. Each frame it is open again.
    static void KeepOpen() {
        if (running)
            running->finished = false;
    }
    static inline QuietState* running = nullptr;

    void Update(float) override {}
    void Render() override {}
    void Begin() override {}
    void Finish() override {}
};

// The folder the program and its packed demo content lie in.
fs::path ProgramFolder() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

// The demo content beside the program, linked into the base folder (which
// the harness's runner made empty for it).
void LinkDemoContent() {
    const fs::path from = ProgramFolder();
    for (const char* name : {"data.kelp", "bgm.kelp", "pallet.kelp", "snd.kelp", "engine", "lua"}) {
        std::error_code error;
        const fs::path to = GetBasePath(name);
        if (!fs::exists(to, error))
            fs::create_symlink(from / name, to, error);
        tarn::fuzz::Check(fs::exists(to, error), "the demo content lies beside the program");
    }
}

// The engine's handlers for fatal signals would hide the sanitizers' and
// the fuzzer's own reports: the ones there before the engine started are
// put back.
constexpr int kHandledSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGINT, SIGTERM, SIGQUIT};

class ScriptApiFuzz {
public:
    ScriptApiFuzz() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        LinkDemoContent();
        InstallLuaScriptHost();
        InstallEngineScriptApi();
        InstallGameLuaStartApi();
        InstallGameOnLoadApi();
        InstallGameHooks();

        struct sigaction before[sizeof kHandledSignals / sizeof kHandledSignals[0]] {};
        for (size_t i = 0; i < std::size(kHandledSignals); ++i)
            sigaction(kHandledSignals[i], nullptr, &before[i]);
        Game& game = Game::Engine();
        Game::SetBehavior(&GameBehavior::GetInstance());
        game.init();
        for (size_t i = 0; i < std::size(kHandledSignals); ++i)
            sigaction(kHandledSignals[i], &before[i], nullptr);
        tarn::fuzz::Check(game.IsStarted() && SharedLuaState(), "the engine starts with its window and Lua");
        game.Begin();
        // No frame waits for its share of a second.
        Game::FrameRateCap = 1000000;
        // A fuzzer ends the process with exit() while the engine runs; the
        // statics the engine's close would use may be gone by then, so its
        // process ends at once (a fault never ends this way: the fuzzer
        // leaves with _Exit and its own code). The replay test closes the
        // engine itself (FinishScriptApi).
        if (tarn::fuzz::UnderFuzzer())
            std::atexit([] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        base = QuietState::running = new QuietState();
        game.PushState(base);
        ReturnToBase();
        tarn::fuzz::Check(OnBase(), "the harness's state runs");
        MakeDriver();
    }

    void Run(const uint8_t* data, size_t size) {
        lua_State* L = SharedLuaState();
        lua_rawgeti(L, LUA_REGISTRYINDEX, driver);
        lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
        const int status = lua_pcall(L, 1, 0, 0);
        if (status != 0)
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        tarn::fuzz::Check(status == 0, "the driver itself runs to its end");
        lua_settop(L, 0);
        // What the input left behind goes: its events, its states, its objects.
        EventScheduler::GetInstance().Clear();
        ReturnToBase();
        // A game that ended would run no frame for any later input, and the
        // states they start would wait for one to the end of the process.
        tarn::fuzz::Check(!Game::Engine().IsQuitting(), "the game runs on after every input");
        if (OnBase()) {
            lua_pushstring(L, "__REFS");
            lua_rawget(L, LUA_GLOBALSINDEX);
            if (lua_istable(L, -1)) {
                lua_pushnumber(L, tarn::script::CurrentStateKey());
                lua_newtable(L);
                lua_rawset(L, -3);
            }
            lua_settop(L, 0);
            lua_gc(L, LUA_GCCOLLECT, 0);
        }
    }

private:
    bool OnBase() const {
        const Game& game = Game::Engine();
        return game.GetPending().empty() && !game.GetStack().empty() && game.GetStack().back() == base &&
               base->frameCounter >= 1;
    }

    // Finishes every state the input left above the harness's own and lets
    // the frames pop them.
    void ReturnToBase() {
        Game& game = Game::Engine();
        for (int frame = 0; frame < 64 && !OnBase() && !game.ShouldQuit(); ++frame) {
            const auto& stack = game.GetStack();
            if (!stack.empty() && stack.back() != base && game.GetPending().empty())
                stack.back()->finished = true;
            Step(1);
        }
    }

    static int Step(int frames) {
        static bool stepping = false;
        Game& game = Game::Engine();
        int done = 0;
        if (stepping)
            return 0;
        stepping = true;
        for (; done < frames && !game.ShouldQuit(); ++done) {
            QuietState::KeepOpen();
            game.Step();
        }
        stepping = false;
        return done;
    }

    // The frames run in a protected call of the harness's, whose message
    // handler only an error that no protected call of the engine's caught
    // reaches. Raised while the frames run, it would jump over their
    // native code: the handler, which runs where the error is raised, ends
    // the process there, so the report shows that code. Raised after them,
    // by the collector's step that ends every call (a script's finalizer
    // may fail there), it is the driver's, as at any allocation of its own.
    // Nothing else here makes a Lua value.
    static inline bool inFrames = false;
    static int ErrorLeftTheFrame(lua_State* L) {
        if (!inFrames)
            return 1;
        const char* what = lua_type(L, 1) == LUA_TSTRING ? lua_tostring(L, 1) : "?";
        std::fprintf(stderr, "a Lua error came out of a frame: %s\n", what);
        tarn::fuzz::Check(false, "no Lua error comes out of the engine's frames");
        return 1;
    }
    static int StepBody(lua_State* L) {
        auto* frames = static_cast<int*>(lua_touserdata(L, 1));
        inFrames = true;
        *frames = Step(*frames);
        inFrames = false;
        return 0;
    }
    static inline int errorHandler = LUA_NOREF;
    static inline int stepBody = LUA_NOREF;
    static int LuaStep(lua_State* L) {
        int frames = static_cast<int>(lua_tonumber(L, 1));
        lua_rawgeti(L, LUA_REGISTRYINDEX, errorHandler);
        lua_rawgeti(L, LUA_REGISTRYINDEX, stepBody);
        lua_pushlightuserdata(L, &frames);
        if (lua_pcall(L, 1, 0, -3) != 0) {
            inFrames = false;
            return lua_error(L);
        }
        lua_pop(L, 1);
        lua_pushnumber(L, frames);
        return 1;
    }
    static int LuaCpuTime(lua_State* L) {
        lua_pushnumber(L, tarn::fuzz::ThreadCpuMilliseconds());
        return 1;
    }
    static int LuaFail(lua_State* L) {
        const char* what = lua_tostring(L, 1);
        std::fprintf(stderr, "%s\n", what ? what : "?");
        tarn::fuzz::Check(false, what ? what : "the driver failed");
        return 0;
    }

    // The driver chunk, run once with its tools; the function it answers
    // runs one input and is kept in the registry.
    void MakeDriver() {
        lua_State* L = SharedLuaState();
        lua_pushcfunction(L, ErrorLeftTheFrame);
        errorHandler = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushcfunction(L, StepBody);
        stepBody = luaL_ref(L, LUA_REGISTRYINDEX);
        const int loaded = luaL_loadbuffer(L, kScriptApiDriver, std::strlen(kScriptApiDriver), "=ScriptApiDriver");
        if (loaded != 0)
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        tarn::fuzz::Check(loaded == 0, "the driver chunk compiles");
        lua_newtable(L);
        lua_pushcfunction(L, LuaStep);
        lua_setfield(L, -2, "step");
        lua_pushcfunction(L, LuaCpuTime);
        lua_setfield(L, -2, "cpuTime");
        lua_pushcfunction(L, LuaFail);
        lua_setfield(L, -2, "fail");
        PushStandardNames(L);
        lua_setfield(L, -2, "standard");
        const int status = lua_pcall(L, 1, 1, 0);
        if (status != 0)
            std::fprintf(stderr, "%s\n", lua_tostring(L, -1));
        tarn::fuzz::Check(status == 0 && lua_isfunction(L, -1), "the driver chunk answers its runner");
        driver = luaL_ref(L, LUA_REGISTRYINDEX);
    }

    // The globals of a Lua state with nothing but the standard libraries:
    // the script APIs are everything else.
    static void PushStandardNames(lua_State* L) {
        lua_State* plain = luaL_newstate();
        luaL_openlibs(plain);
        lua_newtable(L);
        lua_pushnil(plain);
        while (lua_next(plain, LUA_GLOBALSINDEX) != 0) {
            if (lua_type(plain, -2) == LUA_TSTRING) {
                lua_pushboolean(L, 1);
                lua_setfield(L, -2, lua_tostring(plain, -2));
            }
            lua_pop(plain, 1);
        }
        lua_close(plain);
    }

    GenericState* base = nullptr;
    int driver = LUA_NOREF;
};

int FuzzScriptApi(const uint8_t* data, size_t size) {
    static ScriptApiFuzz fuzz;
    fuzz.Run(data, size);
    return 0;
}

void FinishScriptApi() {
    if (Game::GetInstance() && !Game::Engine().IsClosed())
        Game::Engine().Close();
}

}  // namespace

TARN_FUZZ_HARNESS_WITH_FINISH("scriptapi", FuzzScriptApi, FinishScriptApi)
// The engine keeps running between inputs: after almost every input it holds
// more memory than before (caches, the Lua heap), and a leak check would
// scan its whole heap each time, a dozen times the cost of the input. Its
// growth is watched by the fuzzer's memory limit instead.
static const bool tarnScriptApiFlags = tarn::fuzz::AddFuzzerFlag("-detect_leaks=0");
