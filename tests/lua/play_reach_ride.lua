-- The ride played through by the keys alone, as a person plays it at
-- 60 Hz, the hero mortal: he dies in the spikes and waits after the
-- restart; he jumps onto the robot (walking into it leaves him on foot),
-- which dashes over the spike pit and up onto the high ledge; he climbs
-- out, dies in the wall of lava and waits again, then runs from it to the
-- motorbike, rides it over the blocks and pits and leaps off at the ramp.
-- Waiting 20 seconds after a restart costs no life.
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")

g_test.Step(2)
play.menu()
local slot = 2
local clock = person.sixtyHertz()
local frames = person.framesOf

-- Where things stand in the ride (its map): the robot's cell, the spike
-- pit's far edge, the foot of the high ledge and its top, the second
-- save, the lava's trigger, the ramp and the ground's top.
local robotX, pitEnd, ledgeX, ledgeTop = 192, 576, 672, 176
local saveX, lavaX, rampX, groundTop = 2560, 2800, 4320, 256

local function form()
  local hero = person.hero()
  if not hero then return nil end
  return ({ [8] = "hero", [12] = "robot", [16] = "bike" })[hero:GetWidth()]
end

-- The hero dies where he is (the test makes him stay there, by the keys),
-- the level restarts him at the checkpoint, and he stands 20 seconds
-- without a key, in view: no further death, no life lost. Answers the
-- restart x.
local function dieAndWait(stay)
  g_test.Mark()
  t.truthy(person.frames(frames(300), stay, function() return not person.alive() end), "dead")
  person.releaseAll()
  t.truthy(person.frames(frames(30), nil, function() return t.logged("Deaths:") > 0 end), "restarted")
  local lives = g_player.GetLives()
  local inView = true
  person.frames(frames(200), nil, function()
    inView = inView and play.onScreen(person.hero())
    return false
  end)
  t.truthy(inView, "in view all the while")
  t.eq(t.logged("Deaths:"), 1, "no death while he waits")
  t.eq(g_player.GetLives(), lives, "no life lost while he waits")
  t.eq(g_player.GetHealth(), 20, "whole")
  t.eq(form(), "hero", "on foot")
  return person.hero():GetX()
end

t.case("dead in the spikes, he waits after the restart", function()
  play.start("ride", slot)
  t.truthy(person.walkTo(500), "into the spike pit")
  local x = dieAndWait(function() person.hold("right", 0.1) end)
  t.truthy(x < robotX, "back before the robot")
end)

t.case("walking into the robot leaves him on foot; jumping onto it he climbs in", function()
  t.truthy(person.walkTo(robotX + 48), "walked through the robot")
  t.eq(form(), "hero", "still on foot")
  -- On a little way, and a jump back to the left that comes down on the
  -- robot's head.
  t.truthy(person.walkTo(robotX + 83), "stepped back")
  person.jump("left", nil, function() return form() == "robot" end)
  t.truthy(person.frames(frames(20), nil, function() return form() == "robot" end), "in the robot")
  -- It walks in on its own; then it answers the keys.
  local x, still = person.hero():GetX(), 0
  t.truthy(person.frames(frames(30), nil, function()
    local now = person.hero():GetX()
    still = now == x and still + 1 or 0
    x = now
    return still >= 10
  end), "the walk-in is over")
end)

t.case("the robot dashes over the spike pit and up onto the high ledge, and he climbs out", function()
  -- The robot's dash in the air comes with its first landing: a hop.
  t.truthy(person.jump(nil, nil), "hopped")
  t.truthy(person.walkTo(pitEnd - 140), "at the pit")
  local health = g_player.GetHealth()
  t.truthy(person.jump("right", "on"), "jumped and dashed")
  t.truthy(person.hero():GetX() >= pitEnd, "over the pit: " .. person.hero():GetX())
  t.truthy(person.walkTo(ledgeX - 40), "below the ledge")
  t.truthy(person.jump("right", "up"), "jumped and dashed up")
  local robot = person.hero()
  t.truthy(robot:GetX() >= ledgeX and robot:GetY() + robot:GetHeight() <= ledgeTop + 0.5,
    string.format("on the ledge: (%.1f, %.1f)", robot:GetX(), robot:GetY()))
  t.eq(g_player.GetHealth(), health, "the robot takes no harm")
  t.truthy(person.walkTo(ledgeX + 200), "along the ledge")
  person.hold("down", 3)
  person.frames(2)
  person.hold("jump", 0.2)
  t.truthy(person.frames(frames(5), function() person.hold("down", 0.2) end, function()
    return form() == "hero"
  end), "climbed out")
  person.releaseAll()
  person.idle(frames(3))
end)

t.case("dead in the wall of lava, he waits after the restart at the save", function()
  t.truthy(person.walk("right", function() return person.hero():GetX() >= lavaX + 16 end, frames(300)),
    "walked to the lava's trigger")
  local x = dieAndWait(function() person.releaseAll() end)
  t.truthy(math.abs(x - saveX) < 16, "back at the save: " .. x)
end)

t.case("he runs from the lava to the motorbike, rides it and leaps off at the ramp", function()
  t.truthy(person.walk("right", function() return form() == "bike" end, frames(300)), "on the motorbike")
  t.truthy(person.ride(function() return form() == "hero" or not person.alive() end, frames(400)),
    "off the motorbike")
  t.truthy(person.alive(), "alive")
  t.truthy(person.hero():GetX() > rampX, "leapt from the ramp")
  -- He comes down on the ground beyond the ramp (the clip of a fall at
  -- full speed may leave him a pixel or two above it) and stands.
  local y, still = nil, 0
  t.truthy(person.frames(frames(60), nil, function()
    local now = person.hero():GetY()
    still = (now == y and not g_player.getForceWalking()) and still + 1 or 0
    y = now
    return still >= 10
  end), "landed and stands")
  local feet = y + person.hero():GetHeight()
  t.truthy(feet > groundTop - 3 and feet <= groundTop, "on the ground: feet at " .. feet)
  t.truthy(person.alive(), "alive")
  t.eq(form(), "hero", "on foot")
  person.leave(clock)
end)

t.done()
