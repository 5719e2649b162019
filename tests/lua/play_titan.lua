-- The titan's level played: the titan walks in and stands ready; sword
-- strikes (the sword button) on its body are refused, strikes on the weak
-- spot on its face beat it, it sinks, and the level completes into the
-- slot. The hero is put in front of the face for each strike, as a player
-- climbing the platforms would be.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot, flag = 2, 10
local hero, titan, restY = nil, nil, nil

-- One swing of the sword from where the hero stands (or hangs), facing
-- the titan, and the time for the swing and its cool-down to pass.
local function strikeFrom(x, y)
  hero:SetX(x)
  hero:SetY(y)
  g_level.ForceKeyPress(play.keys.sword, 0.05)
  play.idle(100)
end

-- Sinking: well below where it stood (it floats a few pixels up and down).
local function sinking() return titan:GetY() > restY + 12 end

t.case("the titan walks in and stands ready", function()
  hero = play.start("titan", slot)
  g_player.SetImmune(true)
  g_test.Mark()
  t.truthy(play.stepUntil(3000, function() return t.logged("Boss ready") > 0 end), "ready")
  titan = play.creatures(38, 112)[1]
  t.truthy(titan, "the titan")
  restY = titan:GetY()
end)

t.case("strikes on its body are refused", function()
  -- From the floor in front of it: the swing meets its legs.
  for _ = 1, 6 do strikeFrom(titan:GetX() - 26, 144) end
  play.idle(200)
  t.eq(sinking(), false, "it stands")
end)

t.case("strikes on its weak spot beat it and the level completes", function()
  -- In the air before its face (the weak spot 6 left of its box, at its
  -- top), so that the swing meets both.
  local strikes = 0
  while strikes < 10 and not sinking() do
    strikeFrom(titan:GetX() - 26, titan:GetY() - 8)
    strikes = strikes + 1
  end
  t.truthy(sinking(), "it sinks")
  t.truthy(strikes >= 5, "five strikes at least (its health)")
  t.truthy(play.stepUntil(3000, function() return t.logged("Titan level: the titan is down") > 0 end), "down")
  play.expectCompleted(slot, flag, 3000)
  play.expectCleanLog()
end)

t.done()
