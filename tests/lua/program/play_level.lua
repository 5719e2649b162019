-- Starts the demo level at TARN_FLOW_LEVEL (its place in the save menu) as
-- a player does and plays it for a few seconds: running right, jumping and
-- striking now and then.
local drive = require("support.drive")

local place = assert(tonumber(os.getenv("TARN_FLOW_LEVEL")), "no level place")
drive.OpenSaveMenu()
assert(drive.StartLevel(0, place), "the level's hero")
assert(g_test.Key("right", true))
for i = 1, 8 do
  drive.Hold(i % 3 == 0 and "x" or "z", 4)
  g_test.Step(40)
end
g_test.Key("right", false)
g_test.Step(2)
print("[Flow] played, closed status " .. g_level.GetClosedStatus())
