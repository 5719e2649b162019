-- Timer, Stopwatch and the schedule's Stop and SetExecutionTime, with the
-- engine's frames run in between.
local t = require("support.luatest")

-- Past the first state's opening frame, which runs no update.
g_test.Step(1)

t.case("a new timer is disabled at zero; enabling it finishes it", function()
  local timer = Timer(5, "ignored")
  t.eq(timer:Get(), 0, "Get")
  t.eq(timer:IsEnabled(), false, "IsEnabled")
  t.eq(timer:HasFinished(), false, "HasFinished")
  t.eq(timer:GetDuration(), 0, "GetDuration")
  timer:Enable()
  t.eq(timer:HasFinished(), true, "HasFinished once enabled")
  timer:Disable()
  t.eq(timer:HasFinished(), false, "HasFinished once disabled")
  timer:destroy()
end)

t.case("the names that share an operation act alike", function()
  for _, names in ipairs({{"SetDuration", "Restart"}, {"Set", "Reset"}, {"Set", "Start"}}) do
    local timer = Timer()
    timer[names[1]](timer, 2.5)
    timer[names[2]](timer)
    t.eq(timer:Get(), 2.5, names[1] .. " then " .. names[2])
    t.eq(timer:GetDuration(), 2.5, "duration after " .. names[1])
    t.eq(timer:IsEnabled(), true, names[2] .. " enables")
    timer:destroy()
  end
  local timer = Timer()
  timer:SetDuration(-2)
  t.eq(timer:GetDuration(), 0, "a negative duration reads 0")
  timer:Restart()
  t.eq(timer:HasFinished(), true, "restarted on a negative duration")
  timer:destroy()
end)

t.case("a timer counted down once a frame by a looping event", function()
  local timer = Timer()
  timer:SetDuration(3)
  timer:Restart()
  local event = g_schedule.LoopEvent(function() timer:Update(1) end, 0, -2)
  g_test.Step(2)
  t.eq(timer:Get(), 1, "after two frames")
  t.eq(timer:HasFinished(), false, "running")
  g_test.Step(1)
  t.eq(timer:HasFinished(), true, "finished after the third")
  g_test.Step(1)
  t.eq(timer:Get(), -1, "counts on past zero")
  timer:Disable()
  g_test.Step(3)
  t.eq(timer:Get(), -1, "a disabled timer stays")
  timer.data.m_time = 10
  t.eq(timer:Get(), 10, "m_time written through data")
  g_schedule.Stop(event)
  timer:Enable()
  g_test.Step(2)
  t.eq(timer:Get(), 10, "the stopped event counts no more")
  timer:destroy()
end)

t.case("a stopwatch counts milliseconds across frames and wraps after Set", function()
  local watch = Stopwatch()
  t.truthy(watch:Get() < 1000, "fresh: " .. watch:Get())
  -- It reads the real clock, which the test runs' fixed frames do not
  -- wait for: frames run until a millisecond has passed.
  local elapsed, frames = 0, 0
  while elapsed == 0 and frames < 100000 do
    g_test.Step(1)
    frames = frames + 1
    elapsed = watch:Get()
  end
  t.truthy(elapsed > 0 and elapsed < 60000, "after " .. frames .. " frames: " .. elapsed)
  watch:Reset()
  t.truthy(watch:Get() <= elapsed, "Reset starts again")
  watch:Set(100000)
  t.truthy(watch:Get() > 4294967296 - 100000 - 1000, "a start ahead wraps: " .. watch:Get())
  watch:Set(-5000)
  local ahead = watch:Get()
  t.truthy(ahead >= 5000 and ahead < 6000, "a start behind adds: " .. ahead)
  watch:destroy()
end)

t.case("Stop keeps an event from firing; the id is read as a long", function()
  local fired = 0
  local id = g_schedule.LoopEvent(function() fired = fired + 1 end, 0, -2)
  g_test.Mark()
  g_schedule.Stop(id)
  t.eq(t.logged("[Stop->long]Undefined type. Returning as number."), 1, "the reader's note\n" .. t.log())
  g_test.Step(3)
  t.eq(fired, 0, "calls after Stop")
  -- An id no event has: a stopped empty event, which nothing calls.
  g_schedule.Stop(987654321)
  g_test.Step(2)
end)

t.case("SetExecutionTime moves an event to the render pass; other kinds never run", function()
  local fired = {render = 0, none = 0}
  local render = g_schedule.LoopEvent(function() fired.render = fired.render + 1 end, 0, -2)
  local none = g_schedule.LoopEvent(function() fired.none = fired.none + 1 end, 0, -2)
  g_test.Mark()
  g_schedule.SetExecutionTime(render, 1)
  g_schedule.SetExecutionTime(none, 7)
  t.eq(t.logged("[SetExecutionTime->long]Undefined type. Returning as number."), 2, "notes\n" .. t.log())
  g_test.Step(3)
  t.eq(fired.render, 3, "render-pass calls")
  t.eq(fired.none, 0, "calls of kind 7")
  g_schedule.Stop(render)
  g_schedule.Stop(none)
  g_test.Mark()
  g_schedule.SetExecutionTime(render, nil)
  t.eq(t.logged("[LuaBase][Warning]Argument 2 is nil on SetExecutionTime"), 1, "nil kind\n" .. t.log())
end)

t.case("an event that adds itself again with no delay runs once a frame", function()
  local calls = 0
  local stopped = false
  local function again()
    calls = calls + 1
    if not stopped then g_schedule.AddEvent(again, 0) end
  end
  g_schedule.AddEvent(again, 0)
  t.eq(g_test.Step(3), 3, "the frames end")
  t.eq(calls, 3, "one call a frame")
  stopped = true
  g_test.Step(2)
end)

t.case("script-made timers and stopwatches go with their tables", function()
  t.collect()
  local timers, watches = g_test.Live("Timer"), g_test.Live("Stopwatch")
  local timer, watch = Timer(), Stopwatch()
  t.eq(g_test.Live("Timer"), timers + 1, "a timer more")
  timer:destroy(); watch:destroy()
  timer, watch = nil, nil
  t.collect()
  t.eq(g_test.Live("Timer"), timers, "timers")
  t.eq(g_test.Live("Stopwatch"), watches, "stopwatches")
end)

t.done()
