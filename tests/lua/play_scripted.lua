-- The scripted level played: its script-written robots punch the hero (a
-- punch takes two points at once, a touch one) on a fresh start and after
-- a death and the restart, and its script-written boss is beaten and the
-- level completes into the slot.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot, flag = 2, 5

-- Walks right into the robots until a punch lands.
local function punched()
  local last = g_player.GetHealth()
  return play.walkTo(100000, 3000, function()
    local now = g_player.GetHealth()
    local hit = last - now >= 2
    last = now
    return hit
  end)
end

t.case("a robot's punch hurts the hero on a fresh start", function()
  play.start("scripted", slot)
  t.truthy(punched(), "punched")
end)

t.case("and after a death and the restart", function()
  play.dieAndRestart()
  t.truthy(punched(), "punched again")
  g_level.Close()
  g_test.Step(3)
end)

t.case("the script's boss is beaten and the level completes", function()
  play.bossLevel("scripted", slot, flag, "Activated lua")
end)

t.done()
