-- The mole den, the first level, played by the keys alone at 60 Hz, as a
-- new player plays it (support/mole.lua): the hero mortal with a new
-- game's lives, nothing placed, no blow dealt through the script API. Over
-- a few seeds the way from the level's start to the den costs no life (the
-- player stops to strike the robots that come close, turning to one behind
-- him: no blow of theirs throws him into the water, no piston comes down
-- on him); in the fight the mole stays in its den, on or above its floor,
-- its health bar falls only to the hero's sword strokes and combo strikes,
-- and the sword beats it, at the latest after one lost life.
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")
local mole = require("support.mole")

g_test.Step(2)
play.menu()
local slot = 2
local clock = person.sixtyHertz()

-- Frames for the way (it takes some 700) and for one fight (some 3,000).
local wayFrames, fightFrames = 2500, 4500

for _, seed in ipairs({1, 2, 3}) do
  t.case("seed " .. seed .. ": from the level's start to the den by the keys", function()
    play.start("demo", slot)
    g_level.randomseed(seed)
    local there, lost = mole.reachDen(wayFrames)
    t.truthy(there, "the mole woke")
    t.eq(lost, 0, "lives lost on the way")
  end)

  t.case("seed " .. seed .. ": the mole stays in its den and falls to the sword", function()
    local fights, seen = 0, nil
    repeat
      fights = fights + 1
      g_test.Mark()
      t.truthy(mole.awaitFight(), "its bar filled")
      seen = mole.fight(fightFrames)
      t.eq(seen.strayed, nil, "out of its den")
      t.eq(seen.foreign, 0, "blows that were not the hero's")
      t.eq(t.logged("No sound sources left"), 0, "sound sources run out")
      if not seen.won then
        t.truthy(not person.alive(), "the fight ran out of time")
        t.truthy(mole.restart(), "restarted")
        local there = mole.reachDen(wayFrames)
        t.truthy(there, "back to the den")
      end
    until seen.won or fights == 2
    t.truthy(seen.won, "beaten within two fights")
    print(string.format("Mole fight, seed %d: %d fight(s), %d strokes, %d combos, %d frames, health %d", seed,
      fights, seen.strokes, seen.combos, seen.frames, g_player.GetHealth()))
    person.leave(clock)
    clock = person.sixtyHertz()
  end)
end

t.done()
