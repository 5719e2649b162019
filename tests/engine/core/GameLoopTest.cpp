/*
 * Drives the Game singleton through EngineHarness one step at a time, comparing each step against
 * the journal of calls that the RecordingState objects record. A push first goes to a pending
 * queue. It reaches the stack over two steps: one step pauses the current top and names the
 * newcomer, and the next begins it. A state that marks itself finished is finished, the state
 * below is resumed, and the finished one is deleted on the following step. The tests also cover
 * state ids, the order in which Close tears down, the rules that decide ShouldQuit, the clamp on
 * the time step, the frame counter, log flushing, and the handling of start-up failures and
 * exceptions thrown in a frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <stdexcept>

#include "engine/core/Game.h"
#include "engine/core/StartFlags.h"
#include "engine/io/BasePath.h"
#include "engine/log/Console.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFiles.h"

using tarn::test::Journal;
using tarn::test::RecordingState;

namespace {
using Engine = tarn::test::EngineHarness;

// Window on (rendering needs it), nothing else that needs hardware.
using tarn::test::kWindowOnly;
}  // namespace

// B is pushed during A's update and lands in the pending queue. The next step only pauses A, and B
// begins one step after that, so B's first update and render come on the fifth step.
TEST(GameLoop, PushDuringAFrameReachesTheStackNextStep) {
    Engine engine(kWindowOnly);
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    a->onUpdate = [&](RecordingState& self) {
        if (self.frameCounter == 2)
            game.PushState(engine.Make("B"));
    };
    game.PushState(a);
    game.Begin();
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Begin"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Update", "A.Render"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Pause(B)"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"B.Begin"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"B.Update", "B.Render"}));
    // The current state is whatever sits on top of the stack.
    EXPECT_EQ(Game::GetCurrentState(), game.GetStack().back());
    EXPECT_EQ(RecordingState::NameOf(Game::GetCurrentState()), "B");
}

// Only one pending state moves per step. B is paused for C before B has ever begun, so B's Begin
// waits until C has been popped.
TEST(GameLoop, TwoPushesInOneFrameArriveInOrderAndTheFirstIsPausedBeforeBegin) {
    Engine engine(kWindowOnly);
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    a->onUpdate = [&](RecordingState&) {
        game.PushState(engine.Make("B"));
        RecordingState* c = engine.Make("C");
        c->onUpdate = [](RecordingState& self) { self.finished = true; };
        game.PushState(c);
    };
    game.PushState(a);
    game.Begin();
    EXPECT_EQ(engine.Steps(2), (Journal{"A.Begin", "A.Update", "A.Render"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Pause(B)"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"B.Pause(C)"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"C.Begin"}));
    // Finished during its update: neither rendered nor waited for.
    EXPECT_EQ(engine.Steps(1), (Journal{"C.Update"}));
    // The pop runs Finish, then resumes the state now on top with the popped state's name, and
    // only then deletes the popped state.
    EXPECT_EQ(engine.Steps(1), (Journal{"C.Finish", "B.Resume(C)", "C.~"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"B.Begin"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"B.Update", "B.Render"}));
}

// Ids are assigned at push time: each one is the previous id plus two, starting from 0, and any
// value the state already held is overwritten.
TEST(GameLoop, EachPushGivesTheNextStateIdTwoOnFromTheLast) {
    Engine engine(kWindowOnly);
    Game& game = Game::Engine();
    RecordingState* states[3] = {engine.Make("A"), engine.Make("B"), engine.Make("C")};
    states[1]->stateId = 77;  // whatever a state held is replaced
    for (RecordingState* state : states)
        game.PushState(state);
    EXPECT_EQ(states[0]->stateId, 0);
    EXPECT_EQ(states[1]->stateId, 2);
    EXPECT_EQ(states[2]->stateId, 4);
    // Moving onto the stack and popping leave the ids alone.
    game.Begin();
    // Three steps move the three pending states onto the stack in push order, so the last one
    // pushed ends up on top.
    engine.Steps(3);
    EXPECT_EQ(game.GetStack().back(), states[2]);
    EXPECT_EQ(states[0]->stateId, 0);
    EXPECT_EQ(states[2]->stateId, 4);
}

// A pushes B and finishes in the same update. On the next step the pop of A comes first, and Z is
// resumed before B is taken from the queue. B then pauses Z, not A.
TEST(GameLoop, PopComesBeforeAPendingPush) {
    Engine engine(kWindowOnly);
    Game& game = Game::Engine();
    RecordingState* z = engine.Make("Z");
    z->onUpdate = [&](RecordingState& self) {
        if (self.frameCounter != 2)
            return;
        RecordingState* a = engine.Make("A");
        a->onUpdate = [&](RecordingState& me) {
            game.PushState(engine.Make("B"));
            me.finished = true;
        };
        game.PushState(a);
    };
    game.PushState(z);
    game.Begin();
    engine.Steps(3);  // Z begins, updates, A is pushed over it
    EXPECT_EQ(engine.Steps(2), (Journal{"A.Begin", "A.Update"}));
    // A is popped before B leaves the queue, so Z is resumed by A here and paused by B on the next
    // step.
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Finish", "Z.Resume(A)", "A.~"}));
    EXPECT_EQ(engine.Steps(1), (Journal{"Z.Pause(B)"}));
}

TEST(GameLoop, CloseFinishesAndDeletesTopFirstThenDeletesPending) {
    Engine engine(0);
    Game& game = Game::Engine();
    game.PushState(engine.Make("A"));
    game.Begin();
    game.PushState(engine.Make("B"));
    engine.Steps(1);
    game.PushState(engine.Make("C"));
    engine.Steps(1);
    game.PushState(engine.Make("D"));
    game.PushState(engine.Make("E"));
    // The journal is cleared so that only what Close does gets compared. Stack states C, B and A
    // are finished and deleted from the top down, and OnClose comes last.
    engine.journal.clear();
    game.Close();
    // Pending states never began: they are deleted in queue order, unasked.
    EXPECT_EQ(engine.journal,
              (Journal{"C.Finish", "C.~", "B.Finish", "B.~", "A.Finish", "A.~", "D.~", "E.~", "OnClose"}));
    EXPECT_TRUE(game.GetPending().empty());
    EXPECT_TRUE(game.ShouldQuit());
}

TEST(GameLoop, QuitRules) {
    Engine engine(kStartSDL);
    Game& game = Game::Engine();
    game.Begin();
    // Nothing pushed: the loop ends before the first step.
    EXPECT_TRUE(game.ShouldQuit());
}

TEST(GameLoop, PendingStateHoldsOffCloseRequestsAndQuitEvents) {
    Engine engine(kStartSDL);
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    // A's close request is not acted on while B waits in the queue. Once B is on top, only B's
    // request counts.
    game.PushState(a);
    game.Begin();
    a->closeRequest = true;
    game.PushState(engine.Make("B"));
    EXPECT_FALSE(game.ShouldQuit());
    engine.Steps(1);  // B moves onto the stack; nothing pending now
    EXPECT_FALSE(game.ShouldQuit());  // B, on top, has not asked to close
}

// A quit event is a request to the top state; the loop ends when the state
// closes, or anyway once the grace time has passed without an answer.
namespace {
// The grace time runs on the real clock; the wait is far below it or past
// it, so that a slow or busy machine gives the same answer.
bool EndsAfterQuitEvent(bool stateAnswers, uint32_t waitMilliseconds, uint32_t graceMilliseconds) {
    Engine engine(kStartSDL);
    Game& game = Game::Engine();
    // The grace time is a static value shared by every test, so it is saved here and restored at
    // the end.
    const uint32_t grace = Game::CloseGraceMilliseconds;
    Game::CloseGraceMilliseconds = graceMilliseconds;
    RecordingState* a = engine.Make("A");
    game.PushState(a);
    game.Begin();
    SDL_Event quitEvent{};
    quitEvent.type = SDL_QUIT;
    SDL_PushEvent(&quitEvent);
    // A has not answered yet, so this first check is expected to take the quit event and keep the
    // loop running.
    EXPECT_FALSE(game.ShouldQuit());
    a->closeRequest = stateAnswers;
    SDL_Delay(waitMilliseconds);
    // The second check runs after the wait, with A's answer in place.
    const bool ends = game.ShouldQuit();
    Game::CloseGraceMilliseconds = grace;
    return ends;
}
}  // namespace

TEST(GameLoop, QuitEventEndsTheLoopWhenTheTopStateCloses) {
    // With no wait and a 60-second grace time, only A's answer can end the loop.
    EXPECT_TRUE(EndsAfterQuitEvent(true, 0, 60000));
}

TEST(GameLoop, QuitEventWaitsForTheTopState) {
    EXPECT_FALSE(EndsAfterQuitEvent(false, 0, 60000));
}

TEST(GameLoop, QuitEventEndsTheLoopAnywayAfterTheGraceTime) {
    // An 80 ms wait against a 50 ms grace time means the loop ends without any answer from A.
    EXPECT_TRUE(EndsAfterQuitEvent(false, 80, 50));
}

TEST(GameLoop, TopStateCloseRequestEndsTheLoop) {
    // The top state's close request ends the loop by itself, without a quit event and without SDL
    // started.
    Engine engine(0);
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    game.PushState(a);
    game.Begin();
    EXPECT_FALSE(game.ShouldQuit());
    a->closeRequest = true;
    EXPECT_TRUE(game.ShouldQuit());
}

TEST(GameLoop, QuitFlagEndsTheLoopEvenWithAPendingState) {
    Engine engine(0);
    Game& game = Game::Engine();
    game.PushState(engine.Make("A"));
    game.Begin();
    game.PushState(engine.Make("B"));
    // RequestQuit wins even though B is still pending. A pending state holds off only close
    // requests and quit events.
    game.RequestQuit();
    EXPECT_TRUE(game.ShouldQuit());
}

TEST(GameLoop, TimeStepFollowsRealTimeUpToTwoTenths) {
    Engine engine(kWindowOnly);
    // With FixedFrameMilliseconds at 0, the step follows the real clock. It is set before the
    // first step that measures time.
    Game::FixedFrameMilliseconds = 0;
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    game.PushState(a);
    game.Begin();
    engine.Steps(2);  // Begin, then a first update
    engine.Steps(1);
    EXPECT_GE(a->lastDt, 0.0f);
    EXPECT_LE(a->lastDt, 0.2f);
    SDL_Delay(600);  // a slow frame
    engine.Steps(1);
    // A 600 ms gap between steps is cut to a step of 0.2 seconds.
    EXPECT_FLOAT_EQ(a->lastDt, 0.2f);
}

TEST(GameLoop, FrameCounterCountsSteps) {
    Engine engine(0);
    Game& game = Game::Engine();
    // The counter starts at 1 and Begin adds one. Each step then adds one more, so 2 plus 3 steps
    // gives 5.
    EXPECT_EQ(Game::GetFrameCounter(), 1u);
    game.PushState(engine.Make("A"));
    game.Begin();
    EXPECT_EQ(Game::GetFrameCounter(), 2u);
    engine.Steps(3);
    EXPECT_EQ(Game::GetFrameCounter(), 5u);
}

TEST(GameLoop, EachStepHandsThePreviousFramesLinesToTheLogFile) {
    Engine engine(0);
    Game& game = Game::Engine();
    game.PushState(engine.Make("A"));
    game.Begin();
    const std::string logPath = GetBasePath("console.txt");
    for (int frame = 0; frame < 3; ++frame) {
        const std::string line = "line of frame " + std::to_string(frame);
        // A line printed during a frame is expected in console.txt, with a "\r\n" ending, once the
        // next step has run.
        Console::GetInstance(true).PrintLine(line);
        engine.Steps(1);
        // Read while the file is still open, as a person following it would.
        EXPECT_NE(tarn::test::ReadText(logPath).find(line + "\r\n"), std::string::npos) << line;
    }
}

TEST(GameLoopDeathTest, SecondInstanceEndsWithCodeOne) {
    // The harness has already started the engine, so calling init again is expected to end the
    // process with code 1.
    EXPECT_EXIT(
        {
            Engine engine(0);
            Game::Engine().init();
        },
        testing::ExitedWithCode(1), "");
}

TEST(GameLoopDeathTest, OnLoadRefusingEndsWithCodeOne) {
    EXPECT_EXIT(
        {
            Engine engine(0);
            engine.behavior.loadResult = false;
            Game::Engine().Begin();
        },
        testing::ExitedWithCode(1), "");
}

TEST(GameLoop, AFrameThatThrowsEndsWithALineAndTheNextOneRuns) {
    Engine engine(kWindowOnly);
    Game& game = Game::Engine();
    RecordingState* a = engine.Make("A");
    a->onUpdate = [](RecordingState& self) {
        if (self.frameCounter == 2)
            throw std::runtime_error("out of luck");
    };
    game.PushState(a);
    game.Begin();
    engine.Steps(1);
    // The throw on A's second update skips that frame's render. The failure goes to standard
    // output as one line, and the loop keeps going.
    const std::string log = tarn::test::CapturedStdout([&] { EXPECT_EQ(engine.Steps(1), (Journal{"A.Update"})); });
    EXPECT_NE(log.find("[Game::Step] The frame failed: out of luck\n"), std::string::npos) << log;
    EXPECT_EQ(engine.Steps(1), (Journal{"A.Update", "A.Render"}));
    EXPECT_FALSE(game.ShouldQuit());
}
