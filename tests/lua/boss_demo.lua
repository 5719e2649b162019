-- The demo from the save-slot menu through the first level's mole boss and
-- back: the menu lists the levels, starts the chosen one on the chosen
-- slot, the boss wakes, drops in and fights, scripted blows beat it, the
-- level completes with status 11, writes the slot and the menu shows the
-- level as done.
local t = require("support.luatest")
local stepUntil = require("support.play").stepUntil

g_test.Step(2)
g_level.ResetSave(0)
g_level.SetPlayerId(1)

local menu = callBeginSaveSelect()
g_test.Step(3)

-- One press read by one frame: out of a level nothing wears a forced
-- press off, so it is taken back by hand.
local function press(action)
  g_level.ForceKeyPress(action, 0.01)
  g_test.Step(1)
  g_level.ForceKeyPress(action, 0)
  g_test.Step(1)
end

t.case("the menu lists the slots, the first level and the hero", function()
  t.eq(menu.lines[1], "chosen: slot 1", "title")
  t.eq(menu.lines[2], "> [slot 1: new game] <", "the cursor on the first slot")
  t.eq(menu.lines[5], "< level: mole den >", "the first level, not done")
  t.eq(menu.lines[6], "< hero: kestrun >", "the hero on foot")
  -- The level row chooses among the levels and comes round again.
  press(g_controls.TE_KEY_UP)
  press(g_controls.TE_KEY_UP)
  t.eq(menu.lines[5], "> < level: mole den > <", "on the level row")
  press(g_controls.TE_KEY_RIGHT)
  t.eq(menu.lines[5], "> < level: fire hall > <", "the second level")
  press(g_controls.TE_KEY_LEFT)
  t.eq(menu.lines[5], "> < level: mole den > <", "back to the first")
  press(g_controls.TE_KEY_LEFT)
  t.eq(menu.lines[5], "> < level: ride > <", "round to the last")
  press(g_controls.TE_KEY_RIGHT)
  t.eq(menu.lines[5], "> < level: mole den > <", "and round again to the first")
  press(g_controls.TE_KEY_DOWN)
  press(g_controls.TE_KEY_DOWN)
  t.eq(menu.lines[2], "> [slot 1: new game] <", "back on the first slot")
end)

local hero = nil

t.case("confirming starts the chosen level on the chosen slot with the hero on foot", function()
  press(g_controls.TE_KEY_A)
  t.eq(menu.lines[5], "> < level: mole den > <", "the slot chosen, the cursor on the level row")
  g_test.Mark()
  press(g_controls.TE_KEY_A)
  t.truthy(stepUntil(50, function() return g_player.GetObject() ~= nil end), "the level's first frame ran")
  -- The level's first frame seeds the generator; the fight repeats from here.
  g_level.randomseed(7)
  t.eq(t.logged("Loading script: lua/levels/demo.lua"), 1, "the first demo level")
  t.eq(t.logged("Activated boss from map: mole ninja"), 1, "its boss is the mole")
  hero = g_player.GetObject()
  t.eq(hero:GetWidth(), 8, "the hero on foot")
  t.eq(g_level.GetClosedStatus(), 0, "running")
end)

-- The mole among the creatures near the hero, found before it has thrown
-- anything: the one 16 pixels square.
local function findMole()
  for _, object in ipairs(g_collision.GetNearObjects(hero, g_level.GetCreaturePoolId(), false, 60)) do
    if object:GetWidth() == 16 and object:GetHeight() == 16 then
      return object
    end
  end
  return nil
end

t.case("the mole wakes for a hero near it, drops in and fights; blows beat it", function()
  g_player.SetImmune(true)
  -- Into its den.
  hero:SetX(520)
  g_test.Mark()
  t.truthy(stepUntil(3000, function() return t.logged("Activated moleninja") > 0 end), "woke and dropped in")
  local mole = findMole()
  t.truthy(mole, "the mole is near the hero")
  -- Blows are refused until its health bar is full; then they bite.
  g_level.SetDeadTimer(1)
  t.truthy(stepUntil(4000, function()
    if not g_level.IsBossDead() then mole:NotifyDamage(hero, 2) end
    return g_level.IsBossDead()
  end), "beaten")
end)

t.case("beating it completes the level, writes the slot and returns to the menu", function()
  g_test.Mark()
  t.truthy(stepUntil(2000, function() return t.logged("Save select: the level ended") > 0 end), "back at the menu")
  g_level.SetDeadTimer()
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  t.eq(t.logged("Save select: the level ended: completed, level 1 done"), 1, "the menu says why")
  t.eq(g_level.GetHasSave(0), true, "the slot was written")
  local file = io.open("saves/0.sv", "rb")
  t.truthy(file, "the slot's file")
  local bytes = file:read("*a")
  file:close()
  t.eq(string.sub(bytes, 1, 7), "tarns<3", "begins with the save marker")
  g_level.SetCompletionStatus(1, false)
  t.eq(g_level.LoadFromFile(0), true, "read back")
  t.eq(g_level.GetCompletionStatus(1), true, "the first level is done in the slot")
  t.eq(g_level.GetCompletionStatus(2), false, "the second is not")
  g_test.Step(2)
  t.eq(menu.lines[2], "[slot 1: continue]", "the slot is in use")
  t.eq(menu.lines[5], "> < level: mole den - done > <", "the level shows as done")
  -- The second level of the slot is not.
  press(g_controls.TE_KEY_RIGHT)
  t.eq(menu.lines[5], "> < level: fire hall > <", "the second level is not done")
end)

-- The flamingo among the creatures near the hero: 18 × 32.
local function findFlamingo()
  for _, object in ipairs(g_collision.GetNearObjects(hero, g_level.GetCreaturePoolId(), false, 60)) do
    if object:GetWidth() == 18 and object:GetHeight() == 32 then
      return object
    end
  end
  return nil
end

t.case("the fire level chosen on the menu ends with the flamingo", function()
  g_test.Mark()
  press(g_controls.TE_KEY_A)
  t.truthy(stepUntil(50, function() return g_player.GetObject() ~= nil end), "the level's first frame ran")
  g_level.randomseed(7)
  t.eq(t.logged("Loading script: lua/levels/fire.lua"), 1, "the fire level")
  t.eq(t.logged("Activated boss from map: flaming flamingo"), 1, "its boss is the flamingo")
  hero = g_player.GetObject()
  g_player.SetImmune(true)
  -- Into the strip before it.
  g_test.Mark()
  hero:SetX(260)
  t.truthy(stepUntil(600, function() return t.logged("Activated flaming flamingo") > 0 end), "woke")
  t.eq(t.logged("Locked"), 1, "the view stays in its hall")
  local bird = findFlamingo()
  t.truthy(bird, "the flamingo is near the hero")
  g_level.SetDeadTimer(1)
  t.truthy(stepUntil(4000, function()
    if not g_level.IsBossDead() then bird:NotifyDamage(hero, 2) end
    return g_level.IsBossDead()
  end), "beaten")
  t.truthy(stepUntil(2000, function() return t.logged("Save select: the level ended") > 0 end), "back at the menu")
  g_level.SetDeadTimer()
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  t.truthy(t.logged("Fire level: the flamingo is beaten") >= 1, "its script had its word")
  g_test.Step(2)
  t.eq(menu.lines[5], "> < level: fire hall - done > <", "the second level shows as done")
  t.eq(g_level.GetCompletionStatus(1), true, "the first stays done")
end)

t.done()
