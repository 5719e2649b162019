-- The demo's titan level in the real program: its script makes the titan
-- with g_maker.TitanBot, the titan walks in and says it is ready, and the
-- script's "openTree" (which the titan calls once it has sunk) completes
-- the level.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)

local resumed = 0
local menu = LuaGameState()
function menu:OnResume() resumed = resumed + 1 end
menu:Setup()
g_test.Step(2)

t.case("without a level g_maker.TitanBot makes nothing", function()
  t.eq(g_maker.TitanBot(10, 10), nil, "no pool for it")
end)

t.case("the titan level makes the titan, which walks in and waits", function()
  g_test.Mark()
  g_level.StartLevel("kestrun:levels/titan.xml", -1)
  t.truthy(play.stepUntil(2000, function() return t.logged("Boss ready") > 0 end), "the titan stood ready")
  t.eq(t.logged("Titan level: start"), 1, "its script started it")
  t.eq(t.logged("no room for its hand"), 0, "with its hand")
  t.eq(t.logged("Lua error"), 0, "no script error")
  t.eq(g_level.getBossChecks(), false, "no boss of the level's")
  t.eq(g_level.GetClosedStatus(), 0, "still running")
end)

t.case("openTree completes the level", function()
  local before = resumed
  openTree()
  t.truthy(play.stepUntil(600, function() return resumed > before end), "the wipe ran out")
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  t.eq(t.logged("Titan level: the titan is down"), 1, "the script's word")
end)

t.done()
