-- Plays the real program as a person does, with real key events: the
-- title, its play entry, the demo's save menu and a level's pause menu.
-- Keys by SDL's names: the arrows, "z" jump, "x" attack, "return" pause
-- and confirm, "escape" select.
local drive = {}

-- Holds the key down for the frames (at least one), then lets it go.
function drive.Hold(key, frames)
  assert(g_test.Key(key, true), "no key " .. key)
  g_test.Step(frames or 3)
  g_test.Key(key, false)
  g_test.Step(1)
end

-- A tap shorter than a frame: down and up reach the same frame.
function drive.Tap(key)
  assert(g_test.Key(key, true), "no key " .. key)
  g_test.Key(key, false)
  g_test.Step(2)
end

-- Runs frames until the test holds; answers whether it did.
function drive.StepUntil(test, limit)
  for _ = 1, limit or 200 do
    if test() then return true end
    if g_test.Step(1) == 0 then return test() end
  end
  return test()
end

-- Hooks a script state's callback without losing the script's own.
local function wrap(state, name, after)
  local own = state[name]
  state[name] = function(self, ...)
    if own then own(self, ...) end
    after(...)
  end
end

-- From the program's start to the title's main menu (attack skips the
-- logo and does nothing on the menu), then its play entry, under the
-- cursor from the start: answers the save menu the entry opened,
-- once it runs, with `finished` and `resumed` counts kept on it.
function drive.OpenSaveMenu()
  local opened = nil
  local make = callBeginSaveSelect
  callBeginSaveSelect = function()
    opened = make()
    opened.finished, opened.resumed = 0, 0
    wrap(opened, "OnFinish", function() opened.finished = opened.finished + 1 end)
    wrap(opened, "OnResume", function() opened.resumed = opened.resumed + 1 end)
    return opened
  end
  g_test.Step(3)
  drive.Hold("x")
  drive.Hold("return")
  callBeginSaveSelect = make
  assert(opened, "the title's play entry opened no save menu")
  g_test.Step(3)
  drive.menu = opened
  return opened
end

-- Whether the save menu shows its list (not a question about a slot).
function drive.OnList()
  return string.find(drive.menu.lines[1], "^chosen: slot") ~= nil
end

-- On the save menu just opened: the level (its place in the menu's list)
-- on the level row, then the slot (0 to 2, as the files count them) chosen
-- on its row, going on with it when the menu asks (a slot in use), then
-- confirm on the level row, where choosing a slot leaves the cursor;
-- answers once the level's hero stands.
function drive.StartLevel(slot, place)
  for _ = 1, 2 do drive.Hold("up") end
  for _ = 2, place or 1 do drive.Hold("right") end
  for _ = 1, 2 + (slot or 0) do drive.Hold("down") end
  drive.Hold("z")
  if not drive.OnList() then drive.Hold("z") end
  drive.Hold("z")
  return drive.StepUntil(function() return g_player.GetObject() ~= nil end, 100)
end

-- Waits out the level's ready phase (a second and a half at most), then
-- pauses it.
function drive.Pause()
  g_test.Step(300)
  drive.Hold("return")
end

-- From a running level over the save menu: the pause menu's fifth entry
-- quits it; answers whether the menu took the stack back.
function drive.QuitLevel(menu)
  local resumed = menu.resumed
  drive.Pause()
  for _ = 1, 4 do drive.Hold("down") end
  drive.Hold("z")
  return drive.StepUntil(function() return menu.resumed > resumed end, 50)
end

return drive
