// The layering check on a small tree of its own: which includes it lets
// through and which it refuses as reaching up the layers, in the sources
// and in the tests that stand in a layer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "engine/io/BasePath.h"
#include "tests/support/TestFiles.h"

namespace {

struct LayerCase {
    const char* file;
    const char* include;
    bool refused;
};

constexpr LayerCase kLayerCases[] = {
    // The actors stand on the shared world layer, below the flow.
    {"game/actors/heroes/Hero.cpp", "game/world/GameWideState.h", false},
    {"game/actors/heroes/Hero.cpp", "game/flow/level/GameLevel.h", true},
    {"game/actors/bosses/Boss.cpp", "game/flow/map/ActorFactories.h", true},
    {"game/world/Shared.cpp", "game/actors/heroes/Player.h", true},
    {"game/world/Shared.cpp", "objects/PlayContext.h", false},
    {"game/flow/map/Maker.cpp", "game/actors/bosses/Rival.h", false},
    // No game layer reaches the script APIs above it; the program does.
    {"game/flow/Behavior.cpp", "api/game/GameRegistrars.h", true},
    {"game/world/Shared.cpp", "api/engine/EngineRegistrars.h", true},
    {"api/engine/Bindings.cpp", "game/world/GameWideState.h", true},
    {"api/game/Bindings.cpp", "game/flow/map/ActorFactories.h", false},
    {"program/main.cpp", "api/game/GameRegistrars.h", false},
    // A source left loose in game/ belongs to no layer.
    {"game/main.cpp", "engine/core/Game.h", true},
    // Tests stand in the layer they test, fixtures of their folders too.
    {"tests/game/actors/HeroTest.cpp", "game/flow/map/ActorFactories.h", true},
    {"tests/game/actors/HeroTest.cpp", "tests/game/flow/menus/MenuFixture.h", true},
    {"tests/game/flow/MapTest.cpp", "tests/game/actors/heroes/HeroFixture.h", false},
    {"tests/game/flow/MapTest.cpp", "tests/support/DemoPackages.h", false},
};

struct CheckRun {
    int exitCode = -1;
    std::string output;
};

// The check over a tree below the test's base folder, as the build runs it
// over the sources.
CheckRun RunLayerCheck(const std::string& tree) {
    CheckRun run;
    const std::string command =
        std::string(TARN_SOURCE_DIR) + "/tools/check-layers.sh '" + GetBasePath(tree) + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace

TEST(CheckLayers, RefusesWhatReachesUpAndLetsTheRestThrough) {
    int treeNumber = 0;
    for (const LayerCase& c : kLayerCases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.include);
        const std::string tree = "tree" + std::to_string(++treeNumber) + "/";
        // Every folder the check reads exists, as in the real tree.
        for (const char* folder : {"engine", "script", "objects", "api", "game", "program", "tests"})
            tarn::test::WriteText(tree + folder + "/.keep", "");
        tarn::test::WriteText(tree + c.file, std::string("#include \"") + c.include + "\"\n");
        const CheckRun run = RunLayerCheck(tree);
        EXPECT_EQ(run.exitCode, c.refused ? 1 : 0) << run.output;
        EXPECT_EQ(run.output.find(c.file) != std::string::npos, c.refused) << run.output;
    }
}
