-- The first level played as a new player would: the first screen lets
-- the hero stand, walk and jump without a robot on him; a robot's blow
-- hurts him on a fresh start and after a death and restart; the mole is
-- beaten and the level completes into the slot.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot, flag = 2, 1
local hero = nil

t.case("the first screen lets the hero stand, walk and jump", function()
  hero = play.start("demo", slot)
  local startX, startY = hero:GetX(), hero:GetY()
  -- Standing still for a while costs nothing.
  play.idle(250)
  t.eq(g_player.GetHealth(), 20, "unhurt while standing")
  t.near(hero:GetX(), startX, 1, "still where he started")
  -- Right for two seconds carries him well on.
  play.hold("right", 20, 600)
  t.truthy(hero:GetX() > startX + 64, "walked on")
  local groundY = hero:GetY()
  local top = groundY
  g_level.ForceKeyPress(play.keys.jump, 3)
  play.stepUntil(60, function()
    top = math.min(top, hero:GetY())
    return false
  end)
  t.truthy(top < groundY - 16, "jumped")
  t.near(startY, groundY, 1, "on the ground again")
end)

-- Walks the hero into the robots until one of them hurts him.
local function hurtByARobot()
  local hurt = nil
  play.walkTo(100000, 2500, function()
    if g_player.GetHealth() < 20 then
      hurt = g_player.GetHealth()
      return true
    end
    return false
  end)
  return hurt
end

t.case("a robot's blow hurts the hero on a fresh start", function()
  t.truthy(hurtByARobot(), "hurt")
end)

t.case("and after a death and the restart", function()
  hero = play.dieAndRestart()
  t.eq(g_player.GetHealth(), 20, "whole again")
  t.truthy(hurtByARobot(), "hurt again")
end)

t.case("the mole is beaten and the level completes", function()
  g_player.SetImmune(true)
  g_test.Mark()
  hero = g_player.GetObject()
  -- Over the den's edge, then on until the mole wakes.
  hero:SetX(500)
  t.truthy(play.walkTo(560, 2000, function() return t.logged("Activated moleninja") > 0 end), "the mole woke")
  local mole = g_maker.GetActiveBoss()
  t.truthy(mole, "the mole")
  t.truthy(play.beat(mole, 2, 5000), "beaten")
  play.expectCompleted(slot, flag, 4000)
  play.expectCleanLog()
end)

t.done()
