-- The first level's script-written hero (player id 3), as its script
-- makes it: it blinks after a hit, which spares it the next blows, and it
-- rides the belts.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot = 2
local hero = nil

t.case("the script-written hero blinks after a hit and rides the belts", function()
  hero = play.start("demo", slot, 3)
  t.eq(t.logged("Missing player"), 0, "the script made it")
  local before = g_player.GetHealth()
  g_player.notifyDamage(3)
  g_player.notifyDamage(3)
  t.eq(g_player.GetHealth(), before - 3, "the second blow came while it blinked")
  -- Blinking: some frames draw it, some do not; then it can be hurt again.
  play.stepUntil(400, function()
    g_player.notifyDamage(3)
    return g_player.GetHealth() < before - 3
  end)
  t.eq(g_player.GetHealth(), before - 6, "hurt again once the blinking ended")
  -- The belt under the start carries a hero standing on it to the right.
  hero:SetX(86)
  hero:SetY(78)
  play.idle(5)
  local x = hero:GetX()
  play.idle(200)
  t.truthy(hero:GetX() > x + 16, "carried along")
  g_level.Close()
end)

t.done()
