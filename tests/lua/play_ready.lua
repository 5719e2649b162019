-- What a player sees while "ready" shows, at the level's start and at the
-- restart after a death: the level, but not the hero, who steps in when
-- play begins. Read from the screen: the hero's sheet cell drawn and left
-- out (g_player.setNoRender) in frames that are otherwise alike.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()

-- The colours of the 16 × 32 screen cell the hero's sheet is drawn in.
local function heroCell(hero)
  local view = g_camera.GetPosition()
  local left = math.floor(hero:GetX() - view.x) - 4
  local top = math.floor(hero:GetY() - view.y) - 15
  local colours = {}
  for y = top, top + 31 do
    for x = left, left + 15 do
      local p = g_test.Pixel(x, y)
      colours[#colours + 1] = string.format("%d,%d,%d,%d", p.r, p.g, p.b, p.a)
    end
  end
  return colours
end

local function differing(a, b)
  local count = 0
  for i = 1, #a do
    if a[i] ~= b[i] then count = count + 1 end
  end
  return count
end

-- How many pixels of his cell the hero's drawing changes: a frame with him
-- between two without him, taken again when the two without differ (the
-- "ready" box blinks; the world may move).
local function heroPixels()
  local hero = g_player.GetObject()
  for _ = 1, 5 do
    g_player.setNoRender(true)
    g_test.Step(1)
    local before = heroCell(hero)
    g_player.setNoRender(false)
    g_test.Step(1)
    local drawn = heroCell(hero)
    g_player.setNoRender(true)
    g_test.Step(1)
    local after = heroCell(hero)
    g_player.setNoRender(false)
    if differing(before, after) == 0 then return differing(before, drawn) end
  end
  error("the screen never held still for three frames")
end

for _, form in ipairs({{id = 1, name = "the hero on foot"}, {id = 2, name = "the rider"}}) do
  t.case(form.name .. " is not drawn while \"ready\" shows, at the start and after a death", function()
    g_level.ResetSave(3)
    g_level.Reset()
    g_level.SetPlayerId(form.id)
    g_level.StartLevel("kestrun:levels/demo.xml", 3)
    t.truthy(play.stepUntil(60, function() return g_player.GetObject() ~= nil end), "the level's first frame ran")
    -- The start phase lasts ten time units, 200 of the test run's frames.
    g_test.Step(5)
    t.eq(heroPixels(), 0, "his pixels at the start, while ready shows")
    play.settle()
    t.truthy(heroPixels() > 20, "his pixels once play began")

    g_test.Mark()
    g_player.SetLives(6)
    g_player.notifyDamage(999)
    t.truthy(play.stepUntil(600, function() return t.logged("Deaths:") > 0 end), "the level restarted")
    g_test.Step(5)
    t.eq(heroPixels(), 0, "his pixels after the restart, while ready shows")
    play.settle()
    t.truthy(heroPixels() > 20, "his pixels once play began again")
    play.expectCleanLog()
    g_level.Close()
    g_test.Step(3)
  end)
end

t.done()
