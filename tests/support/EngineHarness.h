#pragma once
// Starts the engine in a test with the given services and a recording
// behavior, and closes it again when the test ends.
#include <string>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "tests/support/RecordingState.h"
#include "tests/support/TestClock.h"

namespace tarn::test {

// The services a drawing test needs: SDL and the window.
inline constexpr uint32_t kWindowOnly = kStartSDL | kStartScreen;

// Steps count a fixed frame length (kTestFrameMilliseconds) and never
// sleep; a test of the real clock sets Game::FixedFrameMilliseconds to 0,
// or passes 0 when the start-up itself must see the real clock (the audio
// opens the real device then, not the one that mixes on the frame clock).
struct EngineHarness {
    explicit EngineHarness(uint32_t flags, int32_t frameMilliseconds = kTestFrameMilliseconds)
        : behavior(flags, journal) {
        Game::FixedFrameMilliseconds = frameMilliseconds;
        Game::SetBehavior(&behavior);
        Game::Engine().init();
    }
    // The engine outlives the harness; close it while the behavior exists.
    ~EngineHarness() {
        if (!Game::Engine().IsClosed())
            Game::Engine().Close();
        Game::SetBehavior(nullptr);
    }
    RecordingState* Make(const std::string& name) { return new RecordingState(name, journal); }
    // Runs steps and returns what they recorded.
    Journal Steps(int count) {
        journal.clear();
        for (int i = 0; i < count; ++i)
            Game::Engine().Step();
        return journal;
    }

    Journal journal;
    TestBehavior behavior;
};

}  // namespace tarn::test
