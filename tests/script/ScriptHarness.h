#pragma once
// Starts the engine with the script runtime (and whatever else a test asks
// for) on an entry script written by the test, and gives tests quick access
// to the Lua state and to what the log printed.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/StartFlags.h"
#include "script/binding/FieldCache.h"
#include "script/runtime/LuaScriptHost.h"
#include "script/runtime/ScriptRecords.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

namespace tarn::test {

// Collects what is printed to standard output (every log line goes there).
class LogCapture {
public:
    LogCapture() { ::testing::internal::CaptureStdout(); }
    ~LogCapture() {
        if (!taken)
            ::testing::internal::GetCapturedStdout();
    }
    std::string Take() {
        taken = true;
        return ::testing::internal::GetCapturedStdout();
    }

private:
    bool taken = false;
};

inline size_t CountOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct ScriptHarness {
    // A null script leaves "lua/main.lua" out.
    static uint32_t WriteMain(const char* mainScript, uint32_t flags) {
        InstallLuaScriptHost();
        if (mainScript)
            WriteText("lua/main.lua", mainScript);
        return flags;
    }
    explicit ScriptHarness(const char* mainScript = "", uint32_t extraFlags = 0)
        : engine(WriteMain(mainScript, kStartLua | extraFlags)) {}

    lua_State* L() const { return SharedLuaState(); }

    // Every chunk enters Lua from native code, as the engine's calls do
    // (LuaManager::Pcall): what native code changed since shows.
    void Enter() { tarn::script::InvalidateFieldCaches(L()); }

    // Runs a chunk that must not fail.
    void Run(const std::string& code) {
        Enter();
        ASSERT_EQ(luaL_dostring(L(), code.c_str()), 0) << lua_tostring(L(), -1);
    }
    // Evaluates an expression.
    double Number(const std::string& expression) {
        Enter();
        lua_settop(L(), 0);
        EXPECT_EQ(luaL_dostring(L(), ("return " + expression).c_str()), 0) << lua_tostring(L(), -1);
        const double value = lua_tonumber(L(), -1);
        lua_settop(L(), 0);
        return value;
    }
    std::string Text(const std::string& expression) {
        Enter();
        lua_settop(L(), 0);
        EXPECT_EQ(luaL_dostring(L(), ("return " + expression).c_str()), 0) << lua_tostring(L(), -1);
        const char* text = lua_tostring(L(), -1);
        std::string value = text ? text : "<not text>";
        lua_settop(L(), 0);
        return value;
    }

    EngineHarness engine;
};

}  // namespace tarn::test
