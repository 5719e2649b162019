-- Plays a demo level as a person does and watches what the screen shows.
-- The level starts as the save menu starts it; the hero, mortal, walks
-- right by the controls alone (jumping where he is stuck) until he dies on
-- the way or his walk is over, and then dies; Z restarts him at the
-- checkpoint, and he walks on. Every frame the view (g_camera.GetPosition()
-- and the 160 x 144 screen) must lie on the map and hold the living hero's
-- whole box, but for the first second after the restart, within which it
-- must come to hold him.
local t = require("support.luatest")
local play = require("support.play")

local view = {}

-- The demo levels: their maps' size in tiles, and the time of the walk
-- before the death, in time units (a tenth of a second): far enough to
-- meet the boss where there is one, through the blob works into the
-- Blobbest's arena, and elsewhere up to where walking and jumping take the
-- hero no further.
local levels = {
  demo = { w = 40, h = 9, walk = 100 },
  fire = { w = 34, h = 9, walk = 125 },
  enemies = { w = 128, h = 16, walk = 150 },
  blobs = { w = 380, h = 21, walk = 800 },
  scripted = { w = 40, h = 9, walk = 125 },
  wolfang = { w = 11, h = 12, walk = 100 },
  blastvezi = { w = 60, h = 14, walk = 125 },
  thunder = { w = 34, h = 11, walk = 125 },
  rival = { w = 24, h = 9, walk = 125 },
  titan = { w = 40, h = 12, walk = 125 },
  ride = { w = 330, h = 19, walk = 125 },
}
-- The walk after the restart, its ready phase (a second) included.
local walkOn = 25

local screenW, screenH = 160, 144
-- The frames play as on a 60 Hz screen, where people play: a frame of 16
-- milliseconds is 0.16 time units.
local frameMs = 16

-- The frames that make the time (time units).
local function frames(time)
  return math.ceil(time * 100 / frameMs)
end
local second = frames(10)

-- A person who wants to see the frames sets a folder here: a screenshot
-- after each restart and at the end goes there.
view.shots = nil

-- What the frames showed of the level being played: the first frame
-- whose view left the map, and the first that lost the hero.
local seen = nil

local function alive(hero)
  return hero ~= nil and not hero:IsDead() and g_player.GetHealth() > 0
end

-- Whether the hero's box, in the whole pixels it is drawn at, lies inside
-- the view.
local function inView(hero, at)
  local x, y = math.floor(hero:GetX()), math.floor(hero:GetY())
  return x >= at.x and x + hero:GetWidth() <= at.x + screenW and y >= at.y and
    y + hero:GetHeight() <= at.y + screenH
end

local function describe(hero, at)
  local text = string.format("frame %d (%s): view (%d, %d)", seen.frame, seen.phase, at.x, at.y)
  if hero then
    text = text .. string.format(", hero (%d, %d, %d x %d)", hero:GetX(), hero:GetY(), hero:GetWidth(),
      hero:GetHeight())
  end
  return text
end

-- Looks at the frame just run.
local function look()
  seen.frame = seen.frame + 1
  local at = g_camera.GetPosition()
  local hero = g_player.GetObject()
  if not seen.offMap and (at.x < 0 or at.y < 0 or at.x > seen.w - screenW or at.y > seen.h - screenH) then
    seen.offMap = describe(hero, at)
  end
  if seen.holding and not seen.lost and alive(hero) and not inView(hero, at) then
    seen.lost = describe(hero, at)
  end
end

-- Runs frames, looking at each, until the test holds; answers whether it
-- did.
local function stepUntil(limit, test)
  return play.stepUntil(limit, function()
    look()
    return test ~= nil and test()
  end)
end

-- Holds right, jumping whenever a moment (0.6 time units) brings the hero
-- no further, for the time or until he dies; answers whether he died.
local function walkRight(time)
  local best, stuck, moment = nil, 0, frames(0.6)
  local died = stepUntil(frames(time), function()
    local hero = g_player.GetObject()
    if not alive(hero) then return true end
    g_level.ForceKeyPress(play.keys.right, 0.5)
    if best == nil or hero:GetX() > best + 1 then
      best, stuck = hero:GetX(), 0
    else
      stuck = stuck + 1
      if stuck % moment == 0 then g_level.ForceKeyPress(play.keys.jump, 3) end
    end
    return false
  end)
  g_level.ForceKeyPress(play.keys.right, 0)
  g_level.ForceKeyPress(play.keys.jump, 0)
  return died
end

local function shoot(name)
  if view.shots then g_test.Screenshot(view.shots .. "/" .. name .. ".png") end
end

-- Starts the level as the save menu does (a new game on the slot, the
-- hero on foot) and lets its start phase run out.
local function start(name, slot)
  g_level.ResetSave(slot)
  g_level.Reset()
  g_level.SetPlayerId(1)
  g_test.Mark()
  g_level.StartLevel("kestrun:levels/" .. name .. ".xml", slot)
  t.truthy(play.stepUntil(60, function() return g_player.GetObject() ~= nil end), "the level's first frame ran")
  -- Nothing has moved yet: from here every run plays alike.
  g_level.randomseed(1)
  stepUntil(frames(13))
end

-- The hero dies (when his walk did not end in his death, by a blow such
-- as the level's dangers deal) and Z restarts the level at the checkpoint.
local function dieAndRestart(diedOnTheWay)
  if not diedOnTheWay then
    -- A boss that has frozen him spares him until its health bar is full.
    t.truthy(stepUntil(frames(40), function()
      g_player.notifyDamage(999)
      return not alive(g_player.GetObject())
    end), "the hero died")
  end
  play.expectCleanLog()
  g_player.SetLives(6)
  g_test.Mark()
  -- Z restarts at once after the first half of the wait; a player taps it.
  local count = 0
  t.truthy(stepUntil(frames(30), function()
    count = count + 1
    if count % 6 == 0 then g_test.Key("z", true) elseif count % 6 == 1 then g_test.Key("z", false) end
    return t.logged("Deaths:") > 0
  end), "the level restarted")
  g_test.Key("z", false)
end

-- The demo level of the name played on the slot, as the file says above.
function view.play(name, slot)
  local level = levels[name]
  local clock = g_test.FrameMilliseconds(frameMs)
  seen = { w = level.w * 16, h = level.h * 16, frame = 0, phase = "start", holding = true }
  start(name, slot)
  seen.phase = "walk"
  local died = walkRight(level.walk)

  seen.phase = "death"
  seen.holding = false
  dieAndRestart(died)

  seen.phase = "restart"
  local held = stepUntil(second, function()
    local hero = g_player.GetObject()
    return alive(hero) and inView(hero, g_camera.GetPosition())
  end)
  shoot(name .. "-restart")
  t.truthy(held, "within a second of the restart the view held the hero: " ..
    describe(g_player.GetObject(), g_camera.GetPosition()))
  seen.holding = true
  seen.phase = "walk on"
  walkRight(walkOn)
  shoot(name .. "-walked-on")

  t.eq(seen.lost, nil, "the view lost the hero")
  t.eq(seen.offMap, nil, "the view showed beyond the map")
  play.expectCleanLog()
  g_level.Close()
  g_test.Step(3)
  g_test.FrameMilliseconds(clock)
end

-- A group of the levels of the names, played one after the other as a
-- player goes from one to the next (each on what the last one left of the
-- camera), a case each.
function view.group(names)
  g_test.Step(2)
  play.menu()
  for _, name in ipairs(names) do
    t.case(name .. ": the view keeps to the map and keeps the hero, walking, dying and after the restart", function()
      view.play(name, 2)
    end)
  end
  t.done()
end

return view
