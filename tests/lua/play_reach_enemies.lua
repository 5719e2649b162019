-- The enemy yard played through by the keys alone, as a person plays it at
-- 60 Hz, the hero mortal: from the start past the turrets, the copter and
-- the crawler to the eye's pillar, which a jump does not clear but a jump
-- and the jump in the air do; on over the lava fish's pit and past the
-- wind mouths and the bird to the far wall. (The yard has no end of its
-- own: the player leaves it from the pause menu.)
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")

g_test.Step(2)
play.menu()
local slot = 2
local clock = person.sixtyHertz()

-- The pillar's left face and top, the lava fish's pit, the ground's top
-- and the far wall's left face (the map).
local pillarX, pillarTop, pitX, groundTop, wallX = 1152, 128, 1280, 192, 2016

-- The lava fish (16 x 12): a person waits at the pit's edge until it has
-- leapt and is falling back into the lava, then jumps.
local function fishSinking()
  local fish = play.creatures(16, 12)[1]
  return fish ~= nil and fish:GetY() > groundTop and fish:GetSpeed().y > 0
end

t.case("a jump does not clear the eye's pillar, a double jump does", function()
  play.start("enemies", slot)
  t.truthy(person.walk("right", function() return person.hero():GetX() >= pillarX - 40 end, 3000),
    "came to the pillar")
  t.truthy(person.walkTo(pillarX - 12), "at its foot")
  person.jump("right")
  t.truthy(person.hero():GetX() < pillarX, "still before it after a jump")
  person.jump("right", "on")
  local hero = person.hero()
  t.truthy(hero:GetX() + hero:GetWidth() > pillarX and hero:GetY() + hero:GetHeight() <= pillarTop,
    string.format("on it: (%.1f, %.1f)", hero:GetX(), hero:GetY()))
  t.truthy(person.alive(), "alive")
end)

t.case("over the lava fish's pit, once the fish has leapt, and on to the far wall", function()
  t.truthy(person.walkTo(pitX - 24), "at the pit's edge")
  t.truthy(person.frames(1500, nil, fishSinking), "the fish leapt and falls back")
  person.jump("right", "on")
  t.truthy(person.alive() and person.hero():GetX() > pitX + 64, "over the pit: " .. person.hero():GetX())
  t.truthy(person.walk("right", function()
    return not person.alive() or person.hero():GetX() + person.hero():GetWidth() >= wallX - 1
  end, 3000) and person.alive(), "at the far wall, alive: " .. person.hero():GetX())
  person.leave(clock)
end)

t.done()
