// The boss sweep tool on the build it belongs to: it runs the cases of the
// seed range it is given, each in a process of its own, says how many
// passed, and leaves CTest's list of cases as it was.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/io/BasePath.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TestFiles.h"

namespace {

// The build folder: the one above the test programs' own.
std::filesystem::path BuildFolder() {
    return std::filesystem::weakly_canonical(std::filesystem::path(tarn::test::ExecutableFolder()) / "..");
}

tarn::test::GameRun RunSweep(const std::string& first, const std::string& last, const std::string& pattern) {
    return tarn::test::RunProgram({"/usr/bin/env", "BUILD=" + BuildFolder().string(), "JOBS=2",
                                   std::string(TARN_SOURCE_DIR) + "/tools/boss-sweep.sh", first, last, pattern},
                                  GetBasePath(""), std::chrono::seconds(110));
}

}  // namespace

TEST(BossSweepTool, RunsEveryCaseOfTheRangeItIsGiven) {
    // A boss fight and the rival's leap, of two seeds no table names.
    const tarn::test::GameRun run = RunSweep("301", "302", "demo_|dt16");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    for (const char* name : {"Bosses/BossSweep.KeepsFightingUntilItIsBeaten/demo_seed301",
                             "Bosses/BossSweep.KeepsFightingUntilItIsBeaten/demo_seed302",
                             "SeedsAndFrameTimes/RivalSpecialMove.OpensHisDuelFromEveryPlaceOfHisArena/seed301_dt16",
                             "SeedsAndFrameTimes/RivalSpecialMove.OpensHisDuelFromEveryPlaceOfHisArena/seed302_dt16"})
        EXPECT_NE(run.output.find(std::string("passed  ") + name + "\n"), std::string::npos) << name << run.output;
    EXPECT_NE(run.output.find("4 of 4 cases passed"), std::string::npos) << run.output;

    // CTest's list, when it has made one, is still the table's.
    const std::filesystem::path listed = BuildFolder() / "tests" / "test_game_flow[1]_tests.cmake";
    if (std::filesystem::exists(listed)) {
        const std::string list = tarn::test::ReadText(listed.string());
        EXPECT_NE(list.find("demo_seed1"), std::string::npos);
        EXPECT_EQ(list.find("seed301"), std::string::npos);
    }

    const tarn::test::GameRun none = RunSweep("301", "301", "no-such-boss");
    EXPECT_NE(none.exitCode, 0) << none.output;
    EXPECT_NE(none.output.find("No case of seeds 301 to 301 matches"), std::string::npos) << none.output;
}
