-- How the game's table functions count and read what a script passes:
-- the count lines, nil for an unsigned number, destroy without the state's
-- table, and the id "onSummonPlayer" gets.
local t = require("support.luatest")

g_test.Step(2)
require("support.scene").Open()

-- Runs the call with the log marked; answers its first result and the
-- lines it logged.
local function logged(call)
  g_test.Mark()
  local ok, result = pcall(call)
  t.truthy(ok, "the call raised " .. tostring(result))
  return result, t.log()
end

local function count(log, part)
  local _, n = string.gsub(log, part, "")
  return n
end

t.case("count lines of the game's table functions", function()
  local lives = g_player.GetLives()
  -- {call, the line it logs or false for none}
  local cases = {
    {function() return g_level.random(1, 6) end, false},
    {function() return g_level:random(1, 6) end, false},
    {function() return g_player.GetHealth(1, 2) end, false},
    {function() return g_state.GetTicks(1, 2) end, false},
    {function() return g_player.GetHealth(1, 2, 3) end,
     "[LUA][4]Too much arguments on function GetHealth. Expected 0 got 1"},
    {function() return g_player.SetLives(1, 2, lives) end, false},
    {function() return g_player.SetLives(1, 2, 3, lives) end,
     "[LUA][5]Too much arguments on function SetLives. Expected 1 got 2"},
    {function() return g_player.GetStorage() end,
     "[LUA][4]Too few arguments on function GetStorage. Expected 1 got 0"},
    -- With optional parameters and no result: the [LUA][5] texts.
    {function() return g_level.SetDeadTimer() end, false},
    {function() return g_level.SetDeadTimer(2, 3) end,
     "[LUA][5]Too much arguments on function SetDeadTimer. Expected 1 got 2"},
    {function() return g_maker.StaticParticle(1, 2) end,
     "[LUA][5]Too few arguments on function StaticParticle. Expected 6 got 2"},
    -- The engine's table functions count every surplus value.
    {function() return g_render.GetR(1, 2) end, "[LUA][4]Too much arguments on function GetR. Expected 1 got 2"},
  }
  for i, case in ipairs(cases) do
    local _, log = logged(case[1])
    if case[2] then
      t.truthy(string.find(log, case[2] .. "\n", 1, true) or string.sub(log, -#case[2]) == case[2],
               "case " .. i .. " logs " .. case[2] .. "\n" .. log)
      t.eq(count(log, "arguments on function"), 1, "case " .. i .. " logs one count line\n" .. log)
    else
      t.eq(count(log, "arguments on function"), 0, "case " .. i .. " logs no count line\n" .. log)
    end
  end
  -- A colon call reads the same two values as a dot call.
  g_level.randomseed(11)
  local dot = {g_level.random(1, 1000), g_level.random(1, 1000)}
  g_level.randomseed(11)
  t.eq(g_level:random(1, 1000), dot[1], "the first draw")
  t.eq(g_level.random(g_level, 1, 1000), dot[2], "the second draw")
  g_level.SetDeadTimer()
  t.eq(g_player.GetLives(), lives, "the last value counted")
end)

t.case("nil for an unsigned number reads 4294967295", function()
  local saved = {}
  for i = 0, 15 do saved[i] = g_player.GetSavedStorage(i) end
  local value, log = logged(function() return g_player.GetSavedStorage(nil) end)
  t.eq(value, -1, "GetSavedStorage(nil) is out of range")
  t.truthy(string.find(log, "[LuaBase][Warning]Argument 1 is nil on GetSavedStorage", 1, true), "warned\n" .. log)
  g_player.SetSavedStorage(nil, 77)
  g_player.SetSavedStorage()
  for i = 0, 15 do t.eq(g_player.GetSavedStorage(i), saved[i], "SetSavedStorage(nil, v) leaves entry " .. i) end
  g_player.SetSavedStorage(9, nil)
  t.eq(g_player.GetSavedStorage(9), -1, "a nil value stored reads back as -1")
  g_player.SetSavedStorage(9, saved[9])

  t.eq(g_render.GetR(nil), 255, "GetR(nil)")
  t.eq(g_render.GetA(nil), 255, "GetA(nil)")
  local colours = ColorReplacer()
  colours:AddReplacer(nil, 5)
  t.eq(colours:Get(4294967295), 5, "AddReplacer(nil, 5) maps all bits set")
  t.eq(colours:Get(nil), 5, "Get(nil) reads the same colour")
  t.eq(colours:Get(0), 0, "0 is not mapped")
  colours:destroy()
  local animation = Animation()
  animation.data.sprX = nil
  t.eq(animation.data.sprX, 4294967295, "an unsigned field set to nil")
  animation:destroy()
end)

t.case("destroy without the current state's table raises Lua's indexing error", function()
  local timer = Timer()
  local key, objects
  for k, v in pairs(__REFS) do
    if type(v) == "table" and v[timer.id] == timer then key, objects = k, v end
  end
  t.truthy(key, "the timer is booked")
  local live = g_test.Live("Timer")
  __REFS[key] = nil
  local ok, message = pcall(function() timer:destroy() end)
  __REFS[key] = objects
  t.eq(ok, false, "destroy fails")
  t.truthy(string.find(tostring(message), "attempt to index a nil value", 1, true), "as indexing nil: " ..
           tostring(message))
  -- The release was made before the table was looked for.
  t.eq(objects[timer.id], timer, "still booked")
  timer:destroy()
  t.eq(g_test.Live("Timer"), live - 1, "a second destroy deletes the timer")
  t.raises(function() timer:SetDuration(1) end, "self reference is a nullpointer", "the timer is gone")
end)

t.case("onSummonPlayer gets the player id as a signed number", function()
  local before = onSummonPlayer
  local got = {}
  function onSummonPlayer(x, y, id) got = {x, y, id} end
  local made = g_player.MakeCppPlayer({x = 24, y = 40}, -1)
  onSummonPlayer = before
  t.eq(made, false, "the script made no hero")
  t.eq(got[3], -1, "-1 arrives as -1")
  t.eq(got[1] .. "," .. got[2], "24,40", "at the position")
end)

t.done()
