#pragma once
// Runs the real game program in a folder of its own and collects what it
// wrote: exit status, standard output and "console.txt".
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "tests/support/TestClock.h"

namespace tarn::test {

struct GameRun {
    int exitCode = -1;     // the exit code, or -1 when a signal ended it
    int signal = 0;        // the signal that ended it, if any
    std::string output;    // standard output and standard error
    std::string console;   // the log file "console.txt"
    std::string folder;    // where it ran
    bool timedOut = false; // it did not end in time and was killed
};

struct GameRunOptions {
    std::vector<std::string> args;
    // TARN_TEST_SCREENSHOT=<absolute path>: when the frame limit stops the
    // program, it writes the screen target's last picture there as a PNG.
    std::map<std::string, std::string> env;
    // Frames to run before the program stops itself (0: no limit).
    int frames = 0;
    // Sent once the log shows start-up finished (or the text below) and the
    // frames have had time to begin (0: none).
    int signalAfterStart = 0;
    // The standard output text the signal waits for.
    std::string signalAfterText = "Tarn started in";
    std::chrono::milliseconds signalDelay{1500};
    int signalCount = 1;
    // Content to leave out of the staged folder ("engine/enginedata.kelp").
    std::vector<std::string> omit;
    // Files to write into the staged folder (name -> content), after omit.
    std::map<std::string, std::string> files;
    std::chrono::seconds timeout{60};
    // The length every frame counts (TARN_TEST_FRAME_MS): a fixed clock
    // that never sleeps, so that what a run does does not follow how fast
    // the machine draws; sound mixes on the same clock. 0 runs on the real
    // clock and the real sound device, for tests of them.
    int frameMilliseconds = kTestFrameMilliseconds;
};

// Copies the program and the demo content into a new folder under the
// test's base folder, then runs it there, with the test's seed clock
// (TARN_TEST_SEED) unless the options name one.
GameRun RunGame(const GameRunOptions& options);

// Runs any program (path and arguments) in an existing folder with the
// test's environment, standard output and error into "output.txt" there;
// kills it when it runs past the timeout.
GameRun RunProgram(const std::vector<std::string>& command, const std::string& folder,
                   std::chrono::seconds timeout);

}  // namespace tarn::test
