-- The last boss's level played: the rival wakes beside the hero and locks
-- the view on his arena with the hero in it; the hero answers the controls
-- once the health fill is over, the rival's blows hurt him, and after the
-- rival's defeat the hero's walk-out ends and the level completes.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot, flag = 2, 9
local hero, rival = nil, nil

local function inViewX(object)
  local view = g_camera.GetPosition()
  return object:GetX() >= view.x and object:GetX() + object:GetWidth() <= view.x + 160
end

-- The hero moves when left is held: he is free and updated.
local function answersLeft(limit)
  local from = nil
  return play.stepUntil(limit, function()
    hero = g_player.GetObject()
    from = from or hero:GetX()
    g_level.ForceKeyPress(play.keys.left, 0.2)
    return hero:GetX() < from - 4
  end)
end

t.case("the rival wakes and his arena's view holds the hero, who answers the controls", function()
  hero = play.start("rival", slot)
  t.truthy(play.stepUntil(1500, function() return t.logged("Activated rival") > 0 end), "woke")
  rival = play.creatures(14, 21)[1]
  t.truthy(rival, "the rival")
  t.truthy(answersLeft(2500), "the hero walks once the health fill is over")
  g_level.ForceKeyPress(play.keys.left, 0)
  t.truthy(inViewX(hero), "the hero is in the locked view")
  t.truthy(inViewX(rival), "so is the rival")
end)

t.case("the rival's blows hurt the hero", function()
  t.truthy(play.hurtWithin(2500), "hurt")
end)

t.case("beaten, the rival sends the hero out and the level completes", function()
  g_player.SetImmune(true)
  g_test.Mark()
  -- Full health less exactly all of it: the defeat, not a blow past it.
  rival:NotifyDamage(hero, 20)
  local spot = 12 * 16
  t.truthy(play.stepUntil(1500, function() return hero:GetX() >= spot + 64 + 50 end), "the hero walked out")
  t.eq(g_level.IsBossDead(), false, "the beaten rival never counts as dead")
  play.expectCompleted(slot, flag, 1000)
  play.expectCleanLog()
end)

t.done()
