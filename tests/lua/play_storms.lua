-- The bear's and the storm boss's arenas played to their ends: the hero
-- walks in until the boss wakes, blows beat it once its fight has begun,
-- and each level completes into the slot. The storm arena shows the
-- floor row and the hero on it, and the boss's ground shock running on it.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()

t.case("the bear's arena is finished", function()
  play.bossLevel("blastvezi", 2, 7, "Activated blast vezi")
end)

t.case("the storm arena is finished", function()
  play.bossLevel("thunder", 2, 8, "Activated thundurr", function()
    local hero = g_player.GetObject()
    t.truthy(play.onScreen(hero), "the hero on screen")
    t.truthy(g_camera.GetPosition().y + 144 > hero:GetY() + hero:GetHeight() + 8, "the floor row shows")
    -- The ground shock's waves, 10 x 48, rise at the arena's sides and
    -- run along the floor toward the hero: a player sees them coming.
    local wave = nil
    t.truthy(play.stepUntil(4000, function()
      wave = play.creatures(10, 48)[1]
      return wave ~= nil
    end), "a ground shock")
    t.truthy(play.stepUntil(1000, function()
      return wave:IsDead() or play.onScreen(wave)
    end) and not wave:IsDead(), "the shock on screen")
  end)
end)

t.done()
