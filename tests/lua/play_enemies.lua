-- The enemies level played: walking in, the hero meets the turret facing
-- him, whose heavy bullets appear and hurt him, then the crawler, whose
-- missiles appear; after a death and the restart the enemies hurt him
-- again. The level's normal run names no missing pool.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot = 2

-- Walks right until the test holds (or the walk ends).
local function walkUntil(test, limit)
  return play.walkTo(100000, limit or 2500, test)
end

local function bulletSeen() return #play.creatures(16, 10) > 0 end
local function missileSeen() return #play.creatures(8, 8) > 0 end
local function hurt() return g_player.GetHealth() < 20 end

t.case("the turret's heavy bullets appear and hurt the hero", function()
  play.start("enemies", slot)
  t.truthy(walkUntil(bulletSeen), "a heavy bullet")
  t.truthy(walkUntil(hurt), "the hero was hurt")
end)

t.case("the crawler's missiles appear", function()
  g_player.SetImmune(true)
  t.truthy(walkUntil(missileSeen, 3000), "a missile")
  g_player.SetImmune(false)
end)

t.case("after a death and the restart the enemies hurt the hero again", function()
  play.dieAndRestart()
  t.eq(g_player.GetHealth(), 20, "whole again")
  t.truthy(walkUntil(hurt), "hurt again")
  play.expectCleanLog()
  g_level.Close()
  g_test.Step(3)
end)

t.done()
