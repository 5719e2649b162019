-- A menu written as a LuaGameState: it begins, updates and draws, pauses
-- under another state and resumes, and closes itself with canClose.
local t = require("support.luatest")
local scene = require("support.scene")

g_test.Step(2)
-- The title's studio logo: a white ring round its emblem.
local white = g_test.Pixel(80, 36)

local calls = {}
local function note(text) calls[#calls + 1] = text end
local function taken()
  local text = table.concat(calls, " ")
  calls = {}
  return text
end

local function makeMenu(name, closeAfter)
  local menu = LuaGameState()
  local updates = 0
  function menu:OnBegin()
    note(name .. ".begin" .. g_state.GetTicks())
    -- Drawn in key order whatever the order they were made in.
    for _, key in ipairs({30, -5, 99999}) do
      local object = LuaObject(0, 0)
      object.data.perspective = key
      object.data.forceRender = true
      function object:OnRender() note(name .. ".draw" .. key) end
    end
  end
  function menu:OnUpdate(dt)
    updates = updates + 1
    note(name .. ".update")
    if closeAfter and updates >= closeAfter then self.data.canClose = true end
  end
  function menu:OnRender() note(name .. ".render") end
  function menu:OnPause() note(name .. ".pause") end
  function menu:OnResume() note(name .. ".resume") end
  function menu:OnFinish() note(name .. ".finish") end
  return menu
end

t.case("a menu begins on its second frame and draws itself, then its objects in key order", function()
  local menu = makeMenu("menu")
  menu:Setup()
  t.eq(taken(), "", "nothing before the next frame")
  g_test.Step(1)
  t.eq(taken(), "", "on the stack, not begun")
  g_test.Step(1)
  t.eq(taken(), "menu.begin1", "begun")
  g_test.Step(1)
  t.eq(taken(), "menu.update menu.render menu.draw-5 menu.draw30 menu.draw99999", "a frame")
  t.eq(g_state.GetTicks(), 2, "the menu's ticks")
  -- The title below is not drawn any more.
  local pixel = g_test.Pixel(80, 36)
  t.truthy(pixel.r ~= white.r or pixel.g ~= white.g or pixel.b ~= white.b, "the screen shows the menu")
  _G.menu = menu
end)

t.case("another menu over it pauses it; closing that one resumes it", function()
  local over = makeMenu("over", 2)
  over:Setup()
  g_test.Step(2)
  t.eq(taken(), "menu.pause over.begin1", "paused under the new menu")
  g_test.Step(1)
  t.eq(taken(), "over.update over.render over.draw-5 over.draw30 over.draw99999", "the new menu runs")
  g_test.Step(1)
  t.eq(taken(), "over.update", "closed in its update, so not drawn")
  g_test.Step(1)
  t.eq(taken(), "over.finish menu.resume", "taken off, the one below resumes")
  g_test.Step(1)
  t.eq(taken(), "menu.update menu.render menu.draw-5 menu.draw30 menu.draw99999", "running again")
end)

t.case("canClose set from outside the callbacks closes the menu at its next update", function()
  menu.data.canClose = true
  g_test.Step(2)
  t.eq(taken(), "menu.update menu.finish", "updated once more, then finished")
  t.eq(#g_state.GetObjectFromPool(-1), 0, "back on the title, which has no objects")
  t.raises(function() menu:Setup() end, "self reference is a nullpointer", "the menu's table reaches nothing")
end)

t.case("texts a state makes in its callbacks and drops go; those it keeps stay", function()
  t.collect()
  local before = g_test.Live("Text")
  local state = LuaGameState()
  local kept
  function state:OnBegin() kept = Text("kept") end
  function state:OnRender()
    local line = Text("frame " .. g_state.GetTicks())
    line:Render({x = 0, y = 0})
  end
  state:Setup()
  g_test.Step(2)
  -- A steady rate of texts: the count stays flat without any help.
  local most = 0
  for i = 1, 30 do
    g_test.Step(10)
    most = math.max(most, g_test.Live("Text") - before)
  end
  t.truthy(most < 40, "at most " .. most .. " texts at once over 300 frames")
  t.collect()
  t.eq(g_test.Live("Text"), before + 1, "after a collection only the kept one")
  t.eq(kept:GetText(), "kept", "the kept text works")
  t.eq(t.booked(kept.id), kept, "and is booked while held")
  state.data.canClose = true
  g_test.Step(2)
  kept = nil
  t.collect()
  t.eq(g_test.Live("Text"), before, "none once the state is gone")
end)

-- Setup runs MakeState while it hands the state to the stack: a destroy
-- there (a replaced MakeState's, or a finalizer's that the collector runs
-- meanwhile) takes the script's references off, and the stack keeps the
-- state all the same.
t.case("a state destroyed while its own Setup runs is the stack's", function()
  local kept = g_test.Kept("LuaGameState")
  local state = LuaGameState()
  local original = MakeState
  local destroyed
  function MakeState(made, below)
    MakeState = original
    destroyed = {pcall(state.destroy, state), pcall(state.destroy, state)}
    return original(made, below)
  end
  local ok, problem = pcall(state.Setup, state)
  MakeState = original
  t.eq(ok, true, "Setup ran (" .. tostring(problem) .. ")")
  t.eq(destroyed[1] and destroyed[2], true, "both destroys ran")
  t.eq(pcall(g_test.Step, 5), true, "the frames ran")
  t.eq(g_state.GetTicks(), 4, "the state is on top of the stack")
  t.eq(g_test.Kept("LuaGameState"), kept, "the script keeps no record of it")
  state.data.canClose = true
  g_test.Step(2)
  t.raises(function() state:Setup() end, "self reference is a nullpointer", "gone with its pop")
end)

t.case("the camera follows an object chosen from a closed state over the level", function()
  t.eq(scene.Level(), 0, "the demo level runs")
  -- Past the level's ready countdown, from which on its camera moves.
  g_test.Step(300)
  -- The level's object farthest to the right, out of the hero's view.
  local target
  for _, object in ipairs(g_state.GetObjectFromPool(-1)) do
    if not object:IsDead() and (not target or object:GetX() > target:GetX()) then target = object end
  end
  local function position()
    local p = g_camera.GetPosition()
    return p.x .. "," .. p.y
  end
  local from = {
    level = function() g_camera.SetFollowOnObject(target, false) end,
    state = function()
      local over = LuaGameState()
      function over:OnBegin()
        g_camera.SetFollowOnObject(target, false)
        self.data.canClose = true
      end
      over:Setup()
    end,
  }
  local seen = {}
  for _, way in ipairs({ "level", "state" }) do
    g_camera.SetFollowPlayer(false)
    g_test.Step(2)
    local home = position()
    from[way]()
    g_test.Step(6)
    seen[way] = position()
    t.truthy(seen[way] ~= home, "chosen from the " .. way .. ": the view left " .. home)
  end
  t.eq(seen.state, seen.level, "the same view either way")
  g_level.Close()
  g_test.Step(3)
end)

t.done()
