-- Plays demo levels in the real program as a player would: a script state
-- stands in for the save menu below the level, the level starts on a slot
-- of the test's own, the hero is driven through the controls
-- (g_level.ForceKeyPress), and the helpers read what a player sees: the
-- hero's health, the boss, the closed status and the slot.
local t = require("support.luatest")

local play = {}

local keys = {
  left = g_controls.TE_KEY_LEFT, right = g_controls.TE_KEY_RIGHT,
  up = g_controls.TE_KEY_UP, down = g_controls.TE_KEY_DOWN,
  jump = g_controls.TE_KEY_A, sword = g_controls.TE_KEY_X,
}
play.keys = keys

-- Runs frames until the test holds; answers whether it did.
function play.stepUntil(limit, test)
  for _ = 1, limit do
    g_test.Step(1)
    if test() then return true end
  end
  return false
end

-- The state below the levels, as the save menu is: it counts the times a
-- level ended and handed the stack back.
function play.menu()
  local menu = LuaGameState()
  menu.resumed = 0
  function menu:OnResume() self.resumed = self.resumed + 1 end
  menu:Setup()
  g_test.Step(2)
  play.below = menu
  return menu
end

-- Starts the level ("kestrun:levels/<name>.xml") as the save menu does:
-- a new game on the slot, the hero of the player id (1 by default), then
-- the level on the slot. Answers the hero once the start phase is over.
function play.start(name, slot, heroId)
  g_level.ResetSave(slot)
  g_level.Reset()
  g_level.SetPlayerId(heroId or 1)
  g_test.Mark()
  g_level.StartLevel("kestrun:levels/" .. name .. ".xml", slot)
  t.truthy(play.stepUntil(60, function() return g_player.GetObject() ~= nil end), "the level's first frame ran")
  -- The level drew its seed from the clock; nothing has moved yet in the
  -- start phase, so from here every run plays alike.
  g_level.randomseed(1)
  play.settle()
  return g_player.GetObject()
end

-- Lets the start phase (ten time units) and the hero's fall to the ground
-- run out. A frame's time step is its length in milliseconds / 100; the
-- test runs count 5 ms a frame (the game's frame-rate cap, which a real
-- frame never beats): 260 frames are 13 units at least.
function play.settle()
  g_test.Step(260)
end

-- Frames without input.
function play.idle(frames)
  g_test.Step(frames)
end

-- Holds the direction or button for the time (dt units), stepping until it
-- is let go; the test may stop earlier. Answers whether it did.
function play.hold(key, time, limit, test)
  g_level.ForceKeyPress(keys[key], time)
  local done = play.stepUntil(limit or 400, function()
    if test and test() then return true end
    local hero = g_player.GetObject()
    return not g_controls.IsKeyDown(keys[key]) or not hero
  end)
  g_level.ForceKeyPress(keys[key], 0)
  return done
end

-- Walks toward x (holding left or right) until the hero gets there, or
-- until the stop test holds; a hero who stops getting anywhere jumps (a
-- player would). Answers whether the hero got there (or the test held).
function play.walkTo(x, limit, stop)
  local hero = g_player.GetObject()
  local key = hero:GetX() < x and "right" or "left"
  local best, stuck = hero:GetX(), 0
  return play.stepUntil(limit or 1500, function()
    hero = g_player.GetObject()
    if not hero then return false end
    local there = key == "right" and hero:GetX() >= x or key == "left" and hero:GetX() <= x
    if there or (stop and stop()) then
      g_level.ForceKeyPress(keys[key], 0)
      return true
    end
    g_level.ForceKeyPress(keys[key], 0.5)
    local gained = key == "right" and hero:GetX() - best or best - hero:GetX()
    if gained > 1 then
      best, stuck = hero:GetX(), 0
    else
      stuck = stuck + 1
      if stuck % 12 == 0 then g_level.ForceKeyPress(keys.jump, 3) end
    end
    return false
  end)
end

-- Waits until the hero's health falls below what it is now; answers the
-- health then, or nil when nothing hurt him in time.
function play.hurtWithin(limit)
  local before = g_player.GetHealth()
  local hurt = play.stepUntil(limit, function() return g_player.GetHealth() < before end)
  if hurt then return g_player.GetHealth() end
  return nil
end

-- A death and the restart at the checkpoint; answers the new hero.
function play.dieAndRestart()
  local old = g_player.GetObject()
  g_test.Mark()
  g_player.SetLives(6)
  g_player.notifyDamage(999)
  t.truthy(play.stepUntil(600, function() return t.logged("Deaths:") > 0 end), "the level restarted")
  play.settle()
  local hero = g_player.GetObject()
  t.truthy(hero ~= nil, "a hero after the restart")
  return hero
end

-- Whether the object's box lies wholly inside the view.
function play.onScreen(object)
  local view = g_camera.GetPosition()
  return object:GetX() >= view.x and object:GetX() + object:GetWidth() <= view.x + 160 and
    object:GetY() >= view.y and object:GetY() + object:GetHeight() <= view.y + 144
end

-- The living creatures of the level whose size is w × h, nearest first.
function play.creatures(w, h)
  local found = {}
  local hero = g_player.GetObject()
  for _, object in ipairs(g_collision.GetNearObjects(hero, g_level.GetCreaturePoolId(), false, 4000)) do
    if object:GetWidth() == w and object:GetHeight() == h and not object:IsDead() then
      found[#found + 1] = object
    end
  end
  return found
end

-- Blows through the script API until the boss's level counts it beaten.
function play.beat(boss, amount, limit)
  local hero = g_player.GetObject()
  return play.stepUntil(limit or 3000, function()
    if not g_level.IsBossDead() then boss:NotifyDamage(hero, amount or 2) end
    return g_level.IsBossDead()
  end)
end

-- After the boss's defeat: the level completes with status 11, hands the
-- stack back to the state below, and the slot holds the level's flag.
function play.expectCompleted(slot, flag, limit)
  local below = play.below
  local before = below.resumed
  -- An action button ends the wait after the fanfare at once.
  t.truthy(play.stepUntil(limit or 3000, function()
    if below.resumed > before then return true end
    g_level.ForceKeyPress(keys.jump, 0.01)
    return false
  end), "the level ended and the state below it is on top again")
  g_level.ForceKeyPress(keys.jump, 0)
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  g_level.SetCompletionStatus(flag, false)
  t.eq(g_level.LoadFromFile(slot), true, "the slot reads back")
  t.eq(g_level.GetCompletionStatus(flag), true, "the level's flag in the slot")
end

-- A boss level from start to end: the hero walks right (jumping where he
-- is stopped) until the boss wakes, the test's own look at the fight runs
-- (during, given the boss), blows beat the boss once its fight has begun,
-- and the level completes into the slot. Answers the boss.
function play.bossLevel(name, slot, flag, woke, during)
  local hero = play.start(name, slot)
  g_player.SetImmune(true)
  g_test.Mark()
  local awake = function() return t.logged(woke) > 0 end
  t.truthy(play.walkTo(100000, 3000, awake), "the boss woke")
  local boss = g_maker.GetActiveBoss()
  t.truthy(boss, "the boss took the stage")
  g_level.ForceKeyPress(keys.right, 0)
  if during then during(boss) end
  t.truthy(play.beat(boss, 2, 5000), "beaten")
  play.expectCompleted(slot, flag, 4000)
  play.expectCleanLog()
  return boss
end

-- The log since the mark holds no line that play should never print: no
-- full pool, no script error, no hero missing.
function play.expectCleanLog()
  for _, word in ipairs({"ERROR", "Lua error", "Missing player"}) do
    t.eq(t.logged(word), 0, "log lines with " .. word)
  end
end

return play
