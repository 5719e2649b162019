// The program's entry: every argument into the configuration, then the
// engine's start-up, frame loop and shut-down.
#include <cstdlib>

#include "api/engine/EngineRegistrars.h"
#include "api/game/GameRegistrars.h"
#include "engine/core/ConfigManager.h"
#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/render/ScreenCapture.h"
#include "engine/util/Random.h"
#include "game/flow/GameBehavior.h"
#include "game/flow/GameHooks.h"
#include "script/runtime/LuaScriptHost.h"
#include "script/runtime/LuaTestRun.h"

namespace {
// Every layer reaches the ones above it only through what is installed here.
void InstallLayers() {
    InstallLuaScriptHost();
    InstallEngineScriptApi();
    InstallGameLuaStartApi();
    InstallGameOnLoadApi();
    InstallGameHooks();
}
}  // namespace

int main(int argc, char** argv) {
    for (int i = 0; i < argc; ++i)
        ConfigManager::GetInstance().AddArg(argv[i]);

    InstallLayers();
    // Test runs may step a fixed clock instead of the real one, and read
    // fixed seconds where the random numbers are seeded from the clock.
    if (const char* frameTime = std::getenv("TARN_TEST_FRAME_MS"))
        Game::FixedFrameMilliseconds = static_cast<int32_t>(std::strtol(frameTime, nullptr, 10));
    if (const char* seed = std::getenv("TARN_TEST_SEED"))
        Random::FixClockSeed(std::strtoll(seed, nullptr, 10));
    Game& game = Game::Engine();
    Game::SetBehavior(&GameBehavior::GetInstance());
    game.init();
    // Start-up stopped early (the pre-init hook refused or there is no
    // window): the frame loop never runs without its window.
    if (!game.IsStarted()) {
        game.Close();
        return 1;
    }
    game.Begin();

    // A test run: the test script drives the frames itself.
    const std::string luaTest = RequestedLuaTest();
    if (!luaTest.empty()) {
        int code = RunLuaTestScript(luaTest);
        // The script asked the program to end: the states answer that as
        // they answer the window's close, and the test passes on its status.
        if (game.ExitRequested()) {
            while (!game.ShouldQuit())
                game.Step();
            if (code == 0)
                code = game.ExitStatus();
        }
        game.Close();
        return code;
    }

    // Test runs stop after a fixed number of frames and may ask for the
    // last picture of the screen target.
    const char* frameLimit = std::getenv("TARN_TEST_FRAMES");
    const char* screenshot = std::getenv("TARN_TEST_SCREENSHOT");
    long framesLeft = frameLimit ? std::strtol(frameLimit, nullptr, 10) : -1;
    bool stoppedByLimit = false;
    while (!game.ShouldQuit()) {
        game.Step();
        if (framesLeft > 0 && --framesLeft == 0) {
            game.RequestQuit();
            stoppedByLimit = true;
        }
    }
    if (stoppedByLimit && screenshot && *screenshot && HasStartFlag(kStartScreen))
        tarn::WriteScreenTargetPng(screenshot);
    game.Close();
    return game.ExitStatus();
}
