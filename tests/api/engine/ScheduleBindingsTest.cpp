// The schedule functions the engine's script API adds to g_schedule.
#include <gtest/gtest.h>

#include "script/runtime/EventScheduler.h"
#include "tests/script/ScriptHarness.h"

using tarn::test::ScriptHarness;

namespace {
EventScheduler& Events() {
    // The scheduler singleton that g_schedule's functions add events to.
    return EventScheduler::GetInstance();
}
}  // namespace

TEST(ScheduleBindings, ScriptStopAndSetExecutionTime) {
    ScriptHarness lua(R"(
        count = 0
        local function f() count = count + 1 end
        stopped = g_schedule.LoopEvent(f, 0, -2)
        g_schedule.Stop(stopped)
        rendered = g_schedule.AddEvent(function() renderedRan = true end, 0)
        g_schedule.SetExecutionTime(rendered, 1)
    )");
    Events().RunUpdateEvents(0.1f);
    // The loop was stopped before any update ran, so count stays 0. The event moved by
    // SetExecutionTime(…, 1) does not run with the update events.
    EXPECT_EQ(lua.Number("count"), 0);
    EXPECT_EQ(lua.Text("tostring(renderedRan)"), "nil");
    Events().RunRenderEvents();
    EXPECT_EQ(lua.Text("tostring(renderedRan)"), "true");
    // A stopped event can no longer be found by its id.
    EXPECT_EQ(Events().Find(static_cast<int64_t>(lua.Number("stopped"))), nullptr);
}

TEST(ScheduleBindings, ScheduleHasEveryFunctionAfterStartup) {
    ScriptHarness lua;
    // Every value in g_schedule must be a function. The sorted names are compared as one string,
    // so any extra or missing function fails.
    lua.Run(R"(
        local names = {}
        for k, v in pairs(g_schedule) do
          assert(type(v) == 'function', k)
          names[#names + 1] = k
        end
        table.sort(names)
        scheduleKeys = table.concat(names, ',')
    )");
    EXPECT_EQ(lua.Text("scheduleKeys"), "AddEvent,LoopEvent,SetExecutionTime,Stop");
}
