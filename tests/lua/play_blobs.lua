-- The blob level played: the first maker under its low ceiling drips again
-- and again while the hero waits below it, and its blobs hurt him, on a
-- fresh start and after a death and the restart.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()
local slot = 2
-- The first maker hangs at x 480; the hero waits a little before it.
local makerX, waitX = 480, 440

-- The blobs (8 x 20) near the first maker.
local function blobsNearTheMaker()
  local near = 0
  for _, blob in ipairs(play.creatures(8, 20)) do
    if math.abs(blob:GetX() - makerX) < 80 then near = near + 1 end
  end
  return near
end

-- Counts the drips (blobs appearing where there were none) and notes the
-- hero's health, for the frames.
local function watchTheMaker(frames)
  local drips, before, lowest = 0, blobsNearTheMaker(), g_player.GetHealth()
  for _ = 1, frames do
    g_test.Step(1)
    local now = blobsNearTheMaker()
    if now > before then drips = drips + 1 end
    before = now
    lowest = math.min(lowest, g_player.GetHealth())
  end
  return drips, lowest
end

t.case("the first maker drips again and again and its blobs hurt the hero", function()
  play.start("blobs", slot)
  t.truthy(play.walkTo(waitX, 1500), "under the maker")
  local drips, lowest = watchTheMaker(1200)
  t.truthy(drips >= 2, "dripped twice or more, not " .. drips)
  t.truthy(lowest < 20, "hurt")
end)

t.case("and after a death and the restart", function()
  play.dieAndRestart()
  t.eq(g_player.GetHealth(), 20, "whole again")
  t.truthy(play.walkTo(waitX, 1500), "under the maker")
  local drips, lowest = watchTheMaker(1200)
  t.truthy(drips >= 2, "dripped twice or more, not " .. drips)
  t.truthy(lowest < 20, "hurt again")
  play.expectCleanLog()
  g_level.Close()
  g_test.Step(3)
end)

t.done()
