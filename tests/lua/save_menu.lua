-- The demo's save menu played as a person plays it, with real key events:
-- moving the cursor chooses no slot, the chosen slot shows on the screen
-- whatever row the cursor is on, the level starts on it, a game over
-- leaves the slot playable (fresh lives, its levels done kept), and a used
-- slot is started anew only once the player confirms. Each page the menu
-- shows is written as a picture, "shot save menu <what>.png", into the
-- run's folder (TARN_KEEP_TEST_FOLDER=1 keeps it).
local t = require("support.luatest")
local drive = require("support.drive")
local png = require("support.png")

local function shot(what)
  png.screen("shot save menu " .. what .. ".png")
end

-- A slot's file as it stands, or nil.
local function slotBytes(slot)
  local file = io.open("saves/" .. slot .. ".sv", "rb")
  if not file then return nil end
  local bytes = file:read("*a")
  file:close()
  return bytes
end

-- The lives (two bytes from offset 12) and the completion status of level
-- k (the flag k - 1, from offset 80) in a slot's file.
local function livesIn(bytes)
  return bytes:byte(13) + 256 * bytes:byte(14)
end
local function doneIn(bytes, k)
  return bytes:byte(80 + k) == 1
end

-- A save made through the script API, as a level's progress leaves one.
local function writeSave(slot, lives, done, difficulty)
  g_level.Reset()
  for _, k in ipairs(done) do g_level.SetCompletionStatus(k, true) end
  g_player.SetLives(lives)
  g_level.SetDificulty(difficulty or 1)
  g_level.SaveOnFile(slot)
end

g_test.Step(2)
os.remove("saves/0.sv")
-- Slot 2: one life left, the mole den and the enemy yard done. Slot 3:
-- five lives, the fire hall done.
writeSave(1, 1, { 1, 3 })
writeSave(2, 5, { 2 })
g_level.Reset()
local slot3 = slotBytes(2)

local menu = drive.OpenSaveMenu()

-- The chosen slot as the list shows it: named in the heading and the only
-- slot row in brackets.
local function showsChosen(slot, where)
  t.eq(menu.lines[1], "chosen: slot " .. slot, where .. ": the heading")
  for s = 1, 3 do
    local bracketed = string.find(menu.lines[1 + s], "[slot " .. s .. ":", 1, true) ~= nil
    t.eq(bracketed, s == slot, where .. ": the row of slot " .. s .. " (" .. menu.lines[1 + s] .. ")")
  end
end

local function heroStands()
  return drive.StepUntil(function() return g_player.GetObject() ~= nil end, 100)
end

t.case("the menu opens with the cursor on slot 1, which is chosen", function()
  showsChosen(1, "opened")
  t.eq(menu.lines[2], "> [slot 1: new game] <", "the cursor on it")
  t.eq(menu.lines[3], "slot 2: continue", "slot 2")
  t.eq(menu.lines[4], "slot 3: continue", "slot 3")
  shot("opened")
end)

t.case("a used slot is chosen on its page, which tells its lives and levels done", function()
  drive.Hold("down")
  t.eq(menu.lines[3], "> slot 2: continue <", "the cursor on slot 2")
  showsChosen(1, "the cursor on slot 2 chooses nothing")
  drive.Hold("z")
  t.eq(table.concat(menu.lines, " | "), "slot 2: lives 1, levels done 2 | > continue < | start anew | attack: back",
    "its page")
  shot("slot page")
  drive.Hold("z")
  showsChosen(2, "chosen")
  t.eq(menu.lines[5], "> < level: mole den - done > <", "the cursor on the level row, done on slot 2")
end)

t.case("the cursor over every row keeps the chosen slot, and each row shows it", function()
  -- From the level row: the hero row, the three slots and the level row.
  for step = 1, 5 do
    drive.Hold("down")
    local row = (3 + step) % 5
    t.eq(string.sub(menu.lines[2 + row], 1, 2), "> ", "the cursor on row " .. row)
    showsChosen(2, "the cursor on row " .. row)
    shot("row " .. row)
  end
  t.eq(menu.lines[5], "> < level: mole den - done > <", "still slot 2's levels")
end)

t.case("the level starts on the chosen slot, whatever slots the cursor passed", function()
  -- Up to slot 1, then down past slots 2 and 3 to the level row.
  for _ = 1, 3 do drive.Hold("up") end
  for _ = 1, 3 do drive.Hold("down") end
  showsChosen(2, "back on the level row")
  g_test.Mark()
  drive.Hold("z")
  t.truthy(heroStands(), "the level's hero")
  t.eq(t.logged("Saving save: saves/1.sv"), 1, "its first frame wrote slot 2")
  t.eq(t.logged("Saving save: saves/2.sv") + t.logged("Saving save: saves/0.sv"), 0, "and no other")
  t.eq(g_player.GetLives(), 1, "slot 2's lives")
  t.eq(g_level.GetCompletionStatus(3), true, "slot 2's levels")
  t.eq(slotBytes(2), slot3, "slot 3 untouched")
end)

t.case("a game over leaves the slot out of lives, and the menu offers to go on with it", function()
  g_test.Step(300)
  -- The last life goes to a fatal blow; the game's own death and game
  -- over follow.
  local resumed = menu.resumed
  g_player.notifyDamage(999)
  t.truthy(drive.StepUntil(function() return menu.resumed > resumed end, 1000), "back on the menu")
  t.eq(g_level.GetClosedStatus(), 4, "game over")
  t.eq(livesIn(slotBytes(1)), 0, "the slot is out of lives")
  t.eq(table.concat(menu.lines, " | "),
    "slot 2: game over, levels done 2 | > continue with 6 lives < | start anew | attack: back", "the game over page")
  -- The frame that hands the stack back draws nothing; the page is drawn
  -- from the next one on.
  g_test.Step(2)
  shot("game over")
end)

t.case("on the list the slot reads game over, and its level row asks again instead of playing", function()
  drive.Hold("x")
  showsChosen(2, "back on the list")
  t.eq(menu.lines[3], "[slot 2: game over]", "the slot")
  t.eq(menu.lines[7], "last level: game over, level 1 done", "why the level ended")
  shot("game over list")
  g_test.Mark()
  drive.Hold("z")
  t.eq(menu.lines[2], "> continue with 6 lives <", "asked again")
  t.eq(t.logged("Loading script"), 0, "no level started")
end)

t.case("after a game over the slot goes on with fresh lives, its levels done kept, and plays", function()
  drive.Hold("z")
  showsChosen(2, "going on")
  t.eq(menu.lines[3], "[slot 2: continue]", "in use again")
  t.eq(menu.lines[5], "> < level: mole den - done > <", "its levels done")
  local bytes = slotBytes(1)
  t.eq(livesIn(bytes), 6, "fresh lives written")
  t.truthy(doneIn(bytes, 1) and doneIn(bytes, 3) and not doneIn(bytes, 2), "the same levels done")
  g_test.Mark()
  drive.Hold("z")
  t.truthy(heroStands(), "the level's hero")
  t.eq(t.logged("Saving save: saves/1.sv"), 1, "on slot 2")
  t.eq(g_player.GetLives(), 6, "with fresh lives")
  g_test.Step(300)
  t.truthy(g_player.GetObject() ~= nil, "the hero plays on")
  t.eq(g_level.GetClosedStatus(), 0, "the level runs")
  t.truthy(drive.QuitLevel(menu), "quit to the menu")
  t.eq(g_level.GetClosedStatus(), 10, "quit from the pause menu")
end)

t.case("a used slot is started anew only once the player confirms", function()
  drive.Hold("up")
  t.eq(menu.lines[4], "> slot 3: continue <", "the cursor on slot 3")
  drive.Hold("z")
  t.eq(menu.lines[1], "slot 3: lives 5, levels done 1", "its page")
  drive.Hold("down")
  t.eq(menu.lines[3], "> start anew <", "the cursor on start anew")
  drive.Hold("z")
  t.eq(table.concat(menu.lines, " | "),
    "start slot 3 anew? | all its progress is lost | jump: start anew on it | attack: keep it", "asked")
  shot("start anew")
  drive.Hold("x")
  t.eq(menu.lines[3], "> start anew <", "attack keeps it: back on its page")
  t.eq(slotBytes(2), slot3, "untouched")
  drive.Hold("z")
  drive.Hold("z")
  showsChosen(3, "started anew")
  t.eq(menu.lines[4], "[slot 3: new game]", "a new game")
  t.eq(menu.lines[5], "> < level: mole den > <", "no level done")
  t.eq(slotBytes(2), "dead", "its save is gone")
  g_test.Mark()
  drive.Hold("z")
  t.truthy(heroStands(), "the level's hero")
  t.eq(t.logged("Saving save: saves/2.sv"), 1, "on slot 3")
  t.eq(g_player.GetLives(), 6, "a new game's lives")
  t.eq(g_level.GetCompletionStatus(2), false, "the fire hall not done")
  t.truthy(drive.QuitLevel(menu), "quit to the menu")
  local bytes = slotBytes(2)
  t.eq(livesIn(bytes), 6, "the new game written")
  t.eq(doneIn(bytes, 2), false, "without the old progress")
end)

t.case("a hard game lost on a slot is killed when the menu reads it", function()
  drive.Hold("x")
  t.eq(menu.finished, 1, "the menu closed")
  writeSave(0, 0, { 1 }, 2)
  menu = drive.OpenSaveMenu()
  t.eq(menu.lines[2], "> [slot 1: new game] <", "a new game")
  t.eq(slotBytes(0), "dead", "killed")
end)

t.done()
