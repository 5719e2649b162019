-- Brings the state named by TARN_FLOW_CASE on top, then closes the window
-- and runs frames until the program stops. What it saw goes to standard
-- output as "[Flow] ..." lines; the test reads those and the files left.
local drive = require("support.drive")

local cases = {}

-- A level paused on its pause menu, on slot 0.
function cases.paused_level()
  drive.OpenSaveMenu()
  assert(drive.StartLevel(0, 1), "the level's hero")
  drive.Pause()
end

-- The demo's save menu, a script state over the title.
function cases.save_menu()
  local menu = drive.OpenSaveMenu()
  return function() print("[Flow] save menu finished " .. menu.finished) end
end

-- The screen options over the title's options submenu.
function cases.options_over_title()
  g_test.Step(3)
  drive.Hold("x")
  drive.Hold("down")
  drive.Hold("return")
  drive.Hold("return")
end

-- The controls screen opened from a level's pause menu.
function cases.controls_over_paused_level()
  drive.OpenSaveMenu()
  assert(drive.StartLevel(0, 1), "the level's hero")
  drive.Pause()
  drive.Hold("down")
  drive.Hold("z")
end

local case = assert(cases[os.getenv("TARN_FLOW_CASE") or ""], "no such case")
local report = case()
g_test.Step(5)
-- The settings as the title saves them on the way out.
os.remove("conf.dat")
g_test.CloseWindow()
print("[Flow] frames after the close " .. g_test.Step(400))
print("[Flow] closed status " .. g_level.GetClosedStatus())
if report then report() end
