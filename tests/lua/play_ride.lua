-- The ride level played: the spikes of the first pit hurt the hero on a
-- fresh start and again after a death and the restart; on a fresh start
-- the robot the hero climbs into walks in on its own and then answers the
-- controls, while the second hero landing on it stays himself.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot = 2

local function hurt() return g_player.GetHealth() < 20 end

-- Past the robot's trigger, on the way to the spike pit.
local function walkIntoThePit()
  local hero = g_player.GetObject()
  hero:SetX(320)
  return play.walkTo(100000, 2000, hurt)
end

t.case("the spikes hurt the hero on a fresh start", function()
  play.start("ride", slot)
  t.truthy(walkIntoThePit(), "hurt")
end)

t.case("and after a death and the restart", function()
  play.dieAndRestart()
  t.eq(g_player.GetHealth(), 20, "whole again")
  t.truthy(walkIntoThePit(), "hurt again")
  g_level.Close()
  g_test.Step(3)
end)

-- Onto the robot's trigger from above, on a fresh start, by each hero:
-- the hero on foot climbs in and the robot walks in on its own, then obeys;
-- the second hero is a form of his own and stays himself.
for _, form in ipairs({{id = 1, name = "the hero on foot", climbs = true}, {id = 2, name = "the rider"}}) do
  t.case(form.name .. " lands on the robot; the form that takes the controls obeys", function()
    local hero = play.start("ride", slot, form.id)
    hero:SetX(194)
    hero:SetY(200)
    local robot = nil
    local became = play.stepUntil(form.climbs and 1500 or 600, function()
      local current = g_player.GetObject()
      if current and current:GetWidth() == 12 and current:GetHeight() == 24 then robot = current end
      return robot ~= nil
    end)
    t.eq(became, form.climbs == true, "the hero became the robot")
    local current = robot or g_player.GetObject()
    t.eq(current:GetWidth(), form.climbs and 12 or 8, "the form in play")
    local from = nil
    t.truthy(play.stepUntil(1500, function()
      from = from or current:GetX()
      g_level.ForceKeyPress(play.keys.left, 0.2)
      return current:GetX() < from - 4
    end), "it walks left when told")
    play.expectCleanLog()
    g_level.Close()
    g_test.Step(3)
  end)
end

t.done()
