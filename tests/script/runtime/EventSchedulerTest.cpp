// Timed events: the native table, the script functions of g_schedule, and
// the frame passes that run them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Game.h"
#include "script/runtime/EventScheduler.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::CountOf;
using tarn::test::LogCapture;
using tarn::test::ScriptHarness;

namespace {

// Returns the one process-wide scheduler, so every test here adds to, walks and clears the same
// table.
EventScheduler& Events() {
    return EventScheduler::GetInstance();
}

}  // namespace

TEST(EventScheduler, CallCountsPerDelayAndCount) {
    struct Case {
        float delay;
        int32_t count;
        ExecTimeDef kind;
        int steps;             // update steps of 1.0, each followed by a render pass
        std::vector<int> due;  // the steps (1-based) in which the callable ran
    };
    // The count is the number of extra runs after the first. For example, {2.0, 3} runs 1 + 3 = 4
    // times, once every 2 s, at steps 2, 4, 6 and 8. A count of 0 runs once, -2 keeps running
    // every due step, and -1 never runs. INT32_MAX shows that a huge count still runs every step.
    // The render kind with count 1 runs twice, at steps 2 and 4.
    const Case cases[] = {
        {0.0f, 0, ExecOnUpdate, 3, {1}},
        {2.0f, 0, ExecOnUpdate, 6, {2}},
        {2.0f, 3, ExecOnUpdate, 12, {2, 4, 6, 8}},
        {1.0f, -2, ExecOnUpdate, 5, {1, 2, 3, 4, 5}},
        {0.0f, -1, ExecOnUpdate, 5, {}},
        {2.0f, 1, ExecOnRender, 6, {2, 4}},
        {1.0f, INT32_MAX, ExecOnUpdate, 5, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        std::vector<int> ran;
        int step = 0;
        // The lambda captures step by reference, so each call records the loop step it ran in
        // rather than a copy taken when it was added.
        const int64_t id = Events().Add([&] { ran.push_back(step); }, c.delay, c.count);
        // The kind is set after Add using the id that Add returns. Both kinds go through the same
        // sequence of calls.
        Events().SetExecutionTime(id, c.kind);
        // Each step gives 1.0 s to the update pass and then a render pass, so a render-kind event
        // that comes due in an update can run in the same step.
        for (step = 1; step <= c.steps; ++step) {
            Events().RunUpdateEvents(1.0f);
            Events().RunRenderEvents();
        }
        EXPECT_EQ(ran, c.due) << "delay " << c.delay << " count " << c.count << " kind " << c.kind;
        // Without this, the looping cases (-2 and INT32_MAX) would stay in the table and record
        // into the next case's vector.
        Events().Clear();
    }
}

TEST(EventScheduler, IdsCountUpAndSurviveClear) {
    // Ids start at 1 and go up by one with each Add. A null callable is still accepted and given
    // an id.
    EXPECT_EQ(Events().Add(nullptr, 1.0f, 0), 1);
    EXPECT_EQ(Events().Add(nullptr, 1.0f, 0), 2);
    Events().Add(nullptr, -1.0f, 0);
    Events().Add([] {}, 0.5f, 0);
    // Three events still have time left; the one with a negative delay does not.
    EXPECT_EQ(Events().Clear(), 3);
    EXPECT_EQ(Events().Count(), 0u);
    // The fifth Add gets 5, so Clear empties the table but does not reset the id counter.
    EXPECT_EQ(Events().Add(nullptr, 1.0f, 0), 5);
}

TEST(EventScheduler, RenderKindCountsDownInUpdateButRunsOnlyInRender) {
    int calls = 0;
    // Delay 1.0 with count -2, so the event comes due again every second for as long as the test
    // runs.
    const int64_t id = Events().Add([&] { ++calls; }, 1.0f, -2);
    Events().SetExecutionTime(id, ExecOnRender);
    Events().RunUpdateEvents(0.5f);
    Events().RunRenderEvents();
    EXPECT_EQ(calls, 0);
    // The second 0.5 brings the remaining time to zero. The event is now due, but an update pass
    // does not run a render-kind event.
    Events().RunUpdateEvents(0.5f);
    EXPECT_EQ(calls, 0);
    Events().RunRenderEvents();
    EXPECT_EQ(calls, 1);
    // After the render pass runs it, the remaining time is reset to the full delay of 1.0 for the
    // next round.
    EXPECT_EQ(Events().Find(id)->remaining, 1.0f);
}

TEST(EventScheduler, FinishedEventsLeaveAtTheNextRenderedFrame) {
    for (int i = 0; i < 10; ++i)
        Events().Add([] {}, 0.0f, 0);
    const int64_t looping = Events().Add([] {}, 0.0f, -2);
    Events().Add([] {}, 0.0f, -1);  // never runs: finished from the start
    Events().Stop(500);             // an empty, stopped event
    Events().RunUpdateEvents(0.1f);
    // 10 one-shots, the looping one, the never-run one and the stopped one make 13. The update
    // pass runs events but removes none.
    EXPECT_EQ(Events().Count(), 13u);
    Events().RunRenderEvents();
    // The render pass drops every finished or stopped entry; only the looping event is left.
    EXPECT_EQ(Events().Count(), 1u);
    EXPECT_NE(Events().Find(looping), nullptr);
}

// A script that adds one-shot events at a steady rate keeps the table (and
// the walk over it) at the size of one frame's events.
TEST(EventScheduler, SteadyRateOfEventsKeepsTheTableSmall) {
    // Each call to frame() adds 50 one-shot events with no delay. Over 500 frames that makes 25000
    // calls and 25000 ids.
    ScriptHarness lua(R"(
        calls = 0
        function frame()
          for i = 1, 50 do g_schedule.AddEvent(function() calls = calls + 1 end, 0) end
        end
    )");
    size_t most = 0;
    for (int i = 0; i < 500; ++i) {
        lua.Run("frame()");
        Events().RunUpdateEvents(0.1f);
        Events().RunRenderEvents();
        // The size is sampled after the render pass. A maximum of 0 shows that every event added
        // in a frame has left by the end of that frame.
        most = std::max(most, Events().Count());
    }
    EXPECT_EQ(lua.Number("calls"), 25000);
    EXPECT_EQ(most, 0u);
    EXPECT_EQ(Events().LastId(), 25000);
}

TEST(EventScheduler, StopAndSetExecutionTimeOnUnknownIdsMakeEmptyEvents) {
    // Stopping an id that was never added creates an entry for it instead of doing nothing.
    Events().Stop(40);
    Events().SetExecutionTime(41, ExecOnRender);
    ASSERT_NE(Events().Find(40), nullptr);
    // The entry made by Stop reads repeats -2, yet the render pass below still removes it, so this
    // value does not make it loop.
    EXPECT_EQ(Events().Find(40)->repeats, -2);
    EXPECT_EQ(Events().Find(41)->kind, ExecOnRender);
    // The entry made by SetExecutionTime has the requested kind but no callable.
    EXPECT_FALSE(Events().Find(41)->callable);
    Events().RunRenderEvents();
    EXPECT_EQ(Events().Find(40), nullptr);
    // Ids given later do not collide with the ones made this way.
    EXPECT_EQ(Events().Add(nullptr, 0.0f, 0), 1);
}

TEST(EventScheduler, CallablesMayChangeTheTableWhileItIsWalked) {
    std::vector<std::string> ran;
    int64_t self = 0;
    // Stops itself on its first call.
    self = Events().Add([&] { ran.push_back("stopper"); Events().Stop(self); }, 0.0f, -2);
    // Adds an event, which waits for the next walk.
    Events().Add([&] { ran.push_back("adder"); Events().Add([&] { ran.push_back("added"); }, 0.0f, 0); }, 0.0f, 0);
    // The first walk runs both originals. The event added by "adder" during the walk is not
    // reached in that walk.
    Events().RunUpdateEvents(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"stopper", "adder"}));
    // The second walk runs the added event. "stopper" does not run again, although it was added
    // with count -2, because it stopped itself.
    Events().RunUpdateEvents(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"stopper", "adder", "added"}));
    // By now the added one-shot has run and the stopper is stopped, so nothing is left to call.
    Events().RunUpdateEvents(0.1f);
    EXPECT_EQ(ran.size(), 3u);
}

// An event that adds itself again with no delay runs once a frame: the walk
// that runs it never reaches the copy it adds.
TEST(EventScheduler, EventAddingItselfRunsOncePerFrame) {
    for (const ExecTimeDef kind : {ExecOnUpdate, ExecOnRender}) {
        int calls = 0;
        // The std::function captures itself by reference, so each call can add another copy of the
        // same callable.
        std::function<void()> again = [&] {
            ++calls;
            // Each copy gets the same kind as the event that added it, so both kinds are tested
            // under the same rule.
            Events().SetExecutionTime(Events().Add(again, 0.0f, 0), kind);
        };
        Events().SetExecutionTime(Events().Add(again, 0.0f, 0), kind);
        for (int frame = 1; frame <= 3; ++frame) {
            Events().RunUpdateEvents(0.1f);
            Events().RunRenderEvents();
            EXPECT_EQ(calls, frame) << kind;
            // The count stays at 1: the render pass removed the event that ran, and only the copy
            // it added remains.
            EXPECT_EQ(Events().Count(), 1u) << kind;
        }
        Events().Clear();
    }
}

TEST(EventScheduler, ScriptEventAddingItselfLetsTheFrameEnd) {
    ScriptHarness lua(R"(
        calls = 0
        function again() calls = calls + 1; g_schedule.AddEvent(again, 0) end
        g_schedule.AddEvent(again, 0)
    )");
    // The update walk runs the script's event once. Its new copy waits, so the walk finishes
    // instead of looping inside one frame.
    Events().RunUpdateEvents(0.1f);
    EXPECT_EQ(lua.Number("calls"), 1);
    // The render pass removes the finished event. The next update pass then runs the copy.
    Events().RunRenderEvents();
    Events().RunUpdateEvents(0.1f);
    EXPECT_EQ(lua.Number("calls"), 2);
}

TEST(EventScheduler, ClearFromARunningCallableIsSafe) {
    // The callable's own state must stay alive while it runs, although the
    // table that held it is emptied under it.
    auto owned = std::make_shared<std::vector<int>>();
    int later = 0;
    Events().Add(
        [owned] {
            // Clear is called from inside the running callable, and the callable then keeps using
            // its own captured state.
            owned->push_back(Events().Clear());
            owned->push_back(static_cast<int>(owned->size()));
        },
        0.0f, 0);
    Events().Add([&] { ++later; }, 0.0f, 0);
    std::weak_ptr<std::vector<int>> watch = owned;
    // After this reset, the callable held in the table is the only owner of the vector.
    owned.reset();
    Events().RunUpdateEvents(0.1f);
    // Once the walk ends, the callable has been destroyed and the vector freed with it.
    EXPECT_TRUE(watch.expired());
    // The second event was cleared before the walk reached it, so it never ran.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(Events().Count(), 0u);
}

TEST(EventScheduler, ScriptEventsTakeDelayCountAndArguments) {
    // AddEvent takes a function, a delay and extra arguments. LoopEvent also takes a count before
    // the arguments. The extra arguments are passed to f when it runs.
    ScriptHarness lua(R"(
        calls = {}
        function f(...) calls[#calls + 1] = table.concat({...}, '') end
        first = g_schedule.AddEvent(f, 1, 'a', 'b')
        second = g_schedule.AddEvent(f, -5, 'now')
        looped = g_schedule.LoopEvent(f, 2, 3, 'L')
        never = g_schedule.LoopEvent(f, 0, -1, 'never')
    )");
    // The two AddEvent calls get consecutive ids.
    EXPECT_EQ(lua.Number("second - first"), 1);
    Events().RunUpdateEvents(0.5f);
    // After 0.5 s only the event with the negative delay has run. 'a','b' needs a full second.
    EXPECT_EQ(lua.Text("table.concat(calls, ' ')"), "now");
    // 16 more steps of 0.5 bring the total to 8.5 s. 'ab' runs at 1 s, and L runs at 2, 4, 6 and 8
    // s (count 3 gives four runs). The event with count -1 never runs.
    for (int i = 0; i < 16; ++i)
        Events().RunUpdateEvents(0.5f);
    EXPECT_EQ(lua.Text("table.concat(calls, ' ')"), "now ab L L L L");
}

TEST(EventScheduler, ScriptFunctionsReportBadArguments) {
    ScriptHarness lua;
    struct Case {
        const char* call;
        const char* line;
    };
    const Case cases[] = {
        {"g_schedule.AddEvent(function() end)", "Lua error: Insuficient arguments on AddEvent\n"},
        {"g_schedule.AddEvent(5, 1)", "First argument should be an function!\n"},
        {"g_schedule.LoopEvent(function() end, 1)", "Lua error: Insuficient arguments on LoopEvent\n"},
        {"g_schedule.LoopEvent('f', 1, 2)", "First argument should be an function!\n"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Each bad call returns false to the script; tostring turns that into the text compared
        // here.
        EXPECT_EQ(lua.Text(std::string("tostring(") + c.call + ")"), "false") << c.call;
        const std::string text = log.Take();
        EXPECT_NE(text.find(c.line), std::string::npos) << c.call << "\n" << text;
    }
    // None of the rejected calls left an entry in the table.
    EXPECT_EQ(Events().Count(), 0u);
}

TEST(EventScheduler, ScriptEventErrorsAreLoggedAndBookkeepingGoesOn) {
    // Delay 0 with count 1 gives two runs. Each run raises an error.
    ScriptHarness lua("id = g_schedule.LoopEvent(function() error('event broke') end, 0, 1)");
    LogCapture log;
    Events().RunUpdateEvents(0.1f);
    Events().RunUpdateEvents(0.1f);
    Events().RunUpdateEvents(0.1f);
    const std::string text = log.Take();
    // Only two errors are logged: the third pass has nothing left to run.
    EXPECT_EQ(CountOf(text, "event broke"), 2u) << text;
    // The error did not stop the count going down. After two runs, repeats has reached 0.
    EXPECT_EQ(Events().Find(static_cast<int64_t>(lua.Number("id")))->repeats, 0);
    // The failed calls left nothing on the Lua stack.
    EXPECT_EQ(lua_gettop(lua.L()), 0);
}

TEST(EventScheduler, ScriptReferencesAreReleased) {
    // A weak table sees when the registry lets go of a function.
    ScriptHarness lua(R"(
        watch = setmetatable({}, {__mode = 'v'})
        local once = function() end
        local loop = function() end
        watch.once, watch.loop = once, loop
        g_schedule.AddEvent(once, 0)
        loopId = g_schedule.LoopEvent(loop, 0, 1)
    )");
    // This pass runs both functions once. The one-shot is finished, and the loop still has one run
    // left.
    Events().RunUpdateEvents(0.1f);
    lua.Run("collectgarbage()");
    EXPECT_EQ(lua.Text("type(watch.once)"), "nil");
    // The loop's function is still held because it has a run to come.
    EXPECT_EQ(lua.Text("type(watch.loop)"), "function");
    Events().RunUpdateEvents(0.1f);
    // Both functions have now had their last run, and the render passes have removed their
    // entries.
    Events().RunRenderEvents();
    Events().RunRenderEvents();
    lua.Run("collectgarbage()");
    EXPECT_EQ(lua.Text("type(watch.loop)"), "nil");
}

TEST(EventScheduler, ScriptEventsDoNothingOnceLuaIsClosed) {
    // Count -2 keeps the event in the table when Lua is closed on the next line.
    ScriptHarness lua("g_schedule.LoopEvent(function() end, 0, -2)");
    Game::Engine().Close();
    ASSERT_EQ(SharedLuaState(), nullptr);
    // Both calls must cope with a null shared state. The test passes if neither touches the closed
    // Lua state.
    Events().RunUpdateEvents(0.1f);
    Events().Clear();
}

TEST(EventScheduler, GameRunsUpdateEventsBeforeTheStateAndRenderEventsAfterIt) {
    ScriptHarness lua("", kStartSDL | kStartScreen);
    ASSERT_TRUE(Game::Engine().IsStarted());
    auto* state = lua.engine.Make("A");
    Game::Engine().PushState(state);
    lua.engine.Steps(2);  // onto the stack, then Begin
    // Both events have no delay, so both are due in the next step.
    Events().Add([&] { lua.engine.journal.push_back("update event"); }, 0.0f, 0);
    const int64_t id = Events().Add([&] { lua.engine.journal.push_back("render event"); }, 0.0f, 0);
    Events().SetExecutionTime(id, ExecOnRender);
    const auto journal = lua.engine.Steps(1);
    // One game step runs update events before the state's Update, and render events after its
    // Render.
    EXPECT_EQ(journal, (tarn::test::Journal{"update event", "A.Update", "A.Render", "render event"}));
}
