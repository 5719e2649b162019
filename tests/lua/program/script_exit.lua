-- A script ends the program with os.exit from the place TARN_FLOW_CASE
-- names. What it saw goes to standard output as "[Flow] ..." lines; the test
-- reads those, the exit status and the files left.
local drive = require("support.drive")

local cases = {}

-- The level script's "update", on slot 0.
function cases.level_update()
  drive.OpenSaveMenu()
  assert(drive.StartLevel(0, 1), "the level's hero")
  local own = update
  update = function(...)
    own(...)
    os.exit(3)
    print("[Flow] update went on after os.exit")
  end
end

-- A script state's "OnUpdate", over the title.
function cases.state_update()
  g_test.Step(3)
  local state = LuaGameState()
  state.OnUpdate = function()
    os.exit(4)
    print("[Flow] OnUpdate went on after os.exit")
  end
  state.OnFinish = function() print("[Flow] the state finished") end
  state:Setup()
end

-- A timed event over the title, with no status given.
function cases.event_default()
  g_test.Step(3)
  g_schedule.AddEvent(function() os.exit() end, 1)
end

-- The test script's own body, over the title.
function cases.script_body()
  g_test.Step(3)
  os.exit(6)
  print("[Flow] the script went on after os.exit")
end

local case = assert(cases[os.getenv("TARN_FLOW_CASE") or ""], "no such case")
g_test.Step(5)
-- The settings as the title saves them on the way out.
os.remove("conf.dat")
case()
g_test.Step(400)
print("[Flow] closed status " .. g_level.GetClosedStatus())
