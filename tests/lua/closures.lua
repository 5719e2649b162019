-- Method and function closures: the count lines of each wrapper form,
-- which arguments are read, defaults and results.
local t = require("support.luatest")

-- A state with objects to call methods on.
g_test.Step(2)
require("support.scene").Open()

local function pack(...)
  return {n = select("#", ...), ...}
end

-- Runs the call with the log marked; answers the call's results packed
-- and the lines it logged.
local function logged(call)
  g_test.Mark()
  local packed = pack(pcall(call))
  t.truthy(packed[1], "the call raised " .. tostring(packed[2]))
  local results = {n = packed.n - 1}
  for i = 2, packed.n do results[i - 1] = packed[i] end
  return results, t.log()
end

local function has(log, line)
  t.truthy(string.find(log, line, 1, true), "missing line: " .. line .. "\nlogged:\n" .. log)
end

t.case("a value method with a surplus argument logs [LUA][2] and still answers", function()
  local watch = Stopwatch()
  local results, log = logged(function() return watch:Get(1) end)
  has(log, "[LUA][2]Too much arguments on function Get. Expected 0 got 1 and of those only 0 are optional")
  t.eq(results.n, 1, "one result")
  t.eq(type(results[1]), "number", "the elapsed time")
  t.truthy(results[1] < 60000, "a few milliseconds")
  watch:destroy()
end)

t.case("a void method logs [LUA][1.1], uses the last values and answers nil", function()
  local timer = Timer()
  local results, log = logged(function() return timer:SetDuration(1, 2) end)
  has(log, "[LUA][1.1]Too much arguments on function SetDuration. Expected 1 got 2")
  t.eq(results.n, 1, "one result")
  t.eq(results[1], nil, "nil")
  timer:Restart()
  t.eq(timer:Get(), 2, "the last value was taken")
  results, log = logged(function() return timer:SetDuration() end)
  has(log, "[LUA][1.1]Too few arguments on function SetDuration. Expected 1 got 0 and opt 0")
  has(log, "is nil on SetDuration")
  t.eq(timer:GetDuration(), 0, "nil read as -1, which counts as no duration")
  timer:destroy()
end)

t.case("a value method with too few arguments logs [LUA][2] and reads nil", function()
  local target = TargetTexture()
  local results, log = logged(function() return target:Generate(16) end)
  has(log, "[LUA][2]Too few arguments on function Generate. Expected 2 got 1")
  has(log, "is nil on Generate")
  t.eq(results[1], false, "16 read as the height, the width as 0: no pixels, no target")
  target:destroy()
end)

t.case("a game object's method with too few arguments logs [LUA][2] and fails", function()
  local object = g_state.GetObjectFromPool(-1)[1]
  g_test.Mark()
  t.raises(function() return object:Is() end, "[LUA]Too few arguments on function Is. Needs 1 got 0", "Is")
  has(t.log(), "[LUA][2]Too few arguments on function Is. Expected 1 got 0")
  t.eq(t.logged("is nil on Is"), 0, "nothing read as nil")
end)

t.case("a method with a default takes it when the argument is left out", function()
  local object = g_state.GetObjectFromPool(-1)[1]
  local x = object:GetX()
  local _, log = logged(function() object:SetX(x + 3) end)
  t.eq(log:find("arguments on function", 1, true), nil, "no count line with the default:\n" .. log)
  t.eq(object:GetX(), x + 3, "set, not added")
  _, log = logged(function() object:SetX(2, true) end)
  t.eq(object:GetX(), x + 5, "added when asked")
  g_test.Mark()
  t.raises(function() object:SetX() end, "Needs 1 got 0", "the value itself left out")
  has(t.log(), "[LUA][1.1]Too few arguments on function SetX. Expected 2 got 1 and opt 1")
  t.eq(object:GetX(), x + 5, "and nothing set")
  object:SetX(x)
end)

t.case("a void table function logs [LUA][5] and the last values count", function()
  local fired = 0
  local event = g_schedule.AddEvent(function() fired = fired + 1 end, 0)
  local results, log = logged(function() return g_schedule.Stop(5, 6, event) end)
  has(log, "[LUA][5]Too much arguments on function Stop. Expected 1 got 3")
  t.eq(results.n, 1, "one result")
  t.eq(results[1], nil, "nil")
  g_test.Step(5)
  t.eq(fired, 0, "the event named last was stopped")
  _, log = logged(function() g_schedule.SetExecutionTime(event) end)
  has(log, "[LUA][5]Too few arguments on function SetExecutionTime. Expected 2 got 1")
end)

t.case("a value table function logs [LUA][4] and answers its result", function()
  local results, log = logged(function() return g_state.GetTicks(1, 2, 3) end)
  has(log, "[LUA][4]Too much arguments on function GetTicks. Expected 0 got 1")
  t.eq(type(results[1]), "number", "the ticks")
  results, log = logged(function() return g_state.GetObjectFromPool() end)
  has(log, "[LUA][4]Too few arguments on function GetObjectFromPool. Expected 1 got 0")
  t.eq(type(results[1]), "table", "read as group 0")
end)

t.case("a table function called with a colon reads like one called with a dot", function()
  local dot = g_state.GetObjectFromPool(-1)
  local colon = g_state:GetObjectFromPool(-1)
  t.eq(#colon, #dot, "the surplus leading table is ignored")
end)

t.case("a method called with a dot has no self", function()
  local results, log = logged(function() return Timer.Get({}) end)
  t.eq(results[1], 0, "a value method answers 0")
  has(log, "[LuaCaller::Base] [LuaCaller][LUA]could not call function because of an deleted reference[addr ")
  has(log, "] 1 -> Get")
  t.raises(function() Timer.SetDuration({}, 5) end,
           "[LUA]Could not call function because self reference is a nullpointer.", "a void method")
end)

t.case("another class's object is no self", function()
  local watch = Stopwatch()
  t.eq(Timer.Get(watch), 0, "a Stopwatch read as a Timer")
  t.raises(function() Timer.Restart(watch) end, "self reference is a nullpointer", "a void Timer method")
  t.raises(function() Timer.Restart({__self = watch.__self, type = "class Timer"}) end,
           "self reference is a nullpointer", "a borrowed handle")
  watch:destroy()
end)

t.case("an object passed by value: another class or a plain table reads as the default object", function()
  local timer = Timer()
  local _, log = logged(function() Sprite("engine:hero.png", timer) end)
  has(log, "[LuaBase][Warning] Type base is not class ColorReplacer Instead is class Timer.")
  _, log = logged(function() Sprite("engine:hero.png", {}) end)
  has(log, "[LuaBase][Warning] __self is not in the table")
  _, log = logged(function() Sprite("engine:hero.png", 5) end)
  has(log, "]Undefined type. Returning as number.")
  timer:destroy()
end)

t.case("too few arguments fill the last parameters; the first ones read as nil", function()
  local results, log = logged(function() return g_render.FormatRGBA(1, 2, 3) end)
  t.eq(results[1], 1 * 2 ^ 8 + 2 * 2 ^ 16 + 3 * 2 ^ 24, "FormatRGBA(nil, 1, 2, 3)")
  has(log, "[LUA][4]Too few arguments on function FormatRGBA. Expected 4 got 3")
  has(log, "[LuaBase][Warning]Argument 1 is nil on FormatRGBA")
  local sprite = Sprite("engine:hero.png")
  sprite:SetGrid(16)
  local grid = sprite:GetGrid()
  t.eq(grid.x .. "," .. grid.y, "0,16", "SetGrid(nil, 16)")
  sprite:destroy()
  local map = ColorReplacer()
  map:AddReplacer(5)
  t.eq(map:Get(4294967295), 5, "AddReplacer(nil, 5) maps 4294967295 to 5")
  t.eq(map:Get(0), 0, "and leaves 0 alone")
  map:destroy()
end)

t.case("an engine function with defaults warns when a required argument is missing", function()
  local cases = {
    {function() g_sound.PlayOncePitched() end,
     "[LUA][4.1]Too few arguments on function PlayOncePitched. Expected 2 got 1 and opt 1"},
    {function() g_collision.GetNearObjects(nil) end,
     "[LUA][4.1]Too few arguments on function GetNearObjects. Expected 4 got 2 and opt 2"},
    {function() g_render.DrawSquareColor({x = 0, y = 0, w = 1, h = 1}, 1, 2) end,
     "[LUA][5]Too few arguments on function DrawSquareColor. Expected 7 got 3"},
    {function() g_render.DrawSquareColor({x = 0, y = 0, w = 1, h = 1}, 1, 2, 3, 4, false, 0, 9) end,
     "[LUA][5]Too much arguments on function DrawSquareColor. Expected 7 got 8"},
    {function() g_render.DrawCircleColor({x = 0, y = 0}, 1, 2) end,
     "[LUA][5]Too few arguments on function DrawCircleColor. Expected 8 got 3"},
    {function() g_render.DrawCircleColor({x = 0, y = 0}, 1, 2, 3, 4, 5, false, 8, 9) end,
     "[LUA][5]Too much arguments on function DrawCircleColor. Expected 8 got 9"},
  }
  for _, case in ipairs(cases) do
    local _, log = logged(case[1])
    has(log, case[2])
    t.eq(select(2, log:gsub("arguments on function", "")), 1, "one count line:\n" .. log)
  end
  -- Leaving out only optional arguments is no mistake.
  local _, log = logged(function()
    g_sound.PlayOncePitched("nothing.wav")
    g_render.DrawCircleColor({x = 0, y = 0}, 1, 2, 3, 4)
  end)
  t.eq(log:find("arguments on function", 1, true), nil, "no count line:\n" .. log)
end)

t.case("every call names itself for the readers' warnings", function()
  local timer = Timer()
  local _, log = logged(function() timer:Update() end)
  has(log, "is nil on Update")
  _, log = logged(function() timer:SetDuration() end)
  has(log, "is nil on SetDuration")
  timer:destroy()
end)

t.done()
