-- The enemies level played: the hero standing between the two turrets
-- facing him is hurt by a heavy bullet that bursts on him, standing before
-- the crawler by one of its missiles; after a death and the restart the
-- enemies hurt him again. The level's normal run names no missing pool.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot = 2

-- Whether a living creature of the size (a shot) touches the hero's box
-- or lies within a few pixels of it.
local function shotAtTheHero(w, h)
  local hero = g_player.GetObject()
  local margin = 12
  for _, shot in ipairs(play.creatures(w, h)) do
    if shot:GetX() + w >= hero:GetX() - margin and shot:GetX() <= hero:GetX() + hero:GetWidth() + margin and
       shot:GetY() + h >= hero:GetY() - margin and shot:GetY() <= hero:GetY() + hero:GetHeight() + margin then
      return true
    end
  end
  return false
end

-- The hero stands at x until something hurts him; answers whether a shot
-- of the size was at him in the frame before and gone in the frame of the
-- blow (it burst on him).
local function hurtByAShot(x, w, h)
  g_player.GetObject():SetX(x)
  local before = g_player.GetHealth()
  local wasAtHim, burst = false, false
  local hurt = play.stepUntil(3000, function()
    local atHim = shotAtTheHero(w, h)
    if g_player.GetHealth() < before then
      burst = wasAtHim and not atHim
      return true
    end
    wasAtHim = atHim
    return false
  end)
  return hurt and burst
end

t.case("a turret's heavy bullet bursts on the hero and hurts him", function()
  play.start("enemies", slot)
  -- Between the turret facing right (x 256) and the one facing left (448).
  t.truthy(hurtByAShot(330, 16, 10), "hurt by a heavy bullet")
end)

t.case("a missile of the crawler bursts on the hero and hurts him", function()
  -- Before the crawler (x 768), out of its reach.
  t.truthy(hurtByAShot(700, 8, 8), "hurt by a missile")
end)

t.case("after a death and the restart the enemies hurt the hero again", function()
  play.dieAndRestart()
  t.eq(g_player.GetHealth(), 20, "whole again")
  t.truthy(play.walkTo(100000, 2500, function() return g_player.GetHealth() < 20 end), "hurt again")
  play.expectCleanLog()
  g_level.Close()
  g_test.Step(3)
end)

t.done()
