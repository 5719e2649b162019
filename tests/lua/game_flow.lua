-- The demo's flow as a newcomer plays it, with real key events: the title
-- and its tune, the save menu, a level, its pause menu and the way back;
-- quick taps, the play time the "-sr" timer shows, and damaged slots.
local t = require("support.luatest")
local drive = require("support.drive")

local function titleTunePlays()
  return g_level.GetTitleBGM():IsPlaying()
end

local menu = drive.OpenSaveMenu()

t.case("the title's tune plays under the title and its save menu", function()
  t.truthy(titleTunePlays(), "the title's tune")
  t.eq(menu.lines[2], "> [slot 1: new game] <", "the save menu is up")
end)

t.case("taps of enter shorter than a frame choose the slot and start the level", function()
  g_level.SetPlayerId(1)
  drive.Tap("return")
  t.eq(menu.lines[5], "> < level: mole den > <", "the slot chosen, the cursor on the level row")
  drive.Tap("return")
  t.truthy(drive.StepUntil(function() return g_player.GetObject() ~= nil end, 50), "the hero stands")
end)

local playedBefore = g_player.GetSavedStorage(1)

t.case("only the level's own music plays while it runs", function()
  t.eq(titleTunePlays(), false, "the title's tune waits")
  g_test.Step(300)
  t.truthy(g_level.GetBGM():IsPlaying(), "the level's music, after the ready phase")
  t.eq(titleTunePlays(), false, "the title's tune still waits")
end)

t.case("back from the level the title's tune plays again", function()
  t.truthy(drive.QuitLevel(menu), "the pause menu's quit returned to the save menu")
  t.eq(g_level.GetClosedStatus(), 10, "quit from the pause menu")
  t.truthy(titleTunePlays(), "the title's tune again")
end)

t.case("a tap of attack right after the return closes the save menu", function()
  drive.Tap("x")
  t.eq(menu.finished, 1, "the save menu closed")
end)

t.case("play time counts into the save while the level runs, not on the menus", function()
  local played = g_player.GetSavedStorage(1)
  -- Two waits of a second and a half and the frames around them.
  t.truthy(played - playedBefore >= 2500, "counted: " .. played - playedBefore .. " ms")
  g_test.Step(100)
  t.eq(g_player.GetSavedStorage(1), played, "not counted on the menus")
  t.eq(g_level.LoadFromFile(0), true, "the slot")
  t.eq(g_player.GetSavedStorage(1), played, "the slot holds the time")
end)

-- A slot file that is no save, and one whose game was lost.
local function writeSlot(slot, bytes)
  local file = assert(io.open("saves/" .. slot .. ".sv", "wb"))
  file:write(bytes)
  file:close()
end
local function readSlot(slot)
  local file = assert(io.open("saves/" .. slot .. ".sv", "rb"))
  local bytes = file:read("*a")
  file:close()
  return bytes
end
writeSlot(1, "half a save")
writeSlot(2, "dead")

t.case("the save menu shows a damaged slot as damaged and a lost one as empty", function()
  g_test.Mark()
  menu = drive.OpenSaveMenu()
  t.eq(menu.lines[3], "slot 2: damaged", "the damaged slot")
  t.eq(menu.lines[4], "slot 3: new game", "the lost one")
  drive.Hold("down")
  t.eq(menu.lines[3], "> slot 2: damaged <", "the cursor on it")
  t.eq(t.logged("Invalid save"), 0, "nothing read from it:\n" .. t.log())
end)

t.case("a damaged slot is overwritten only after the player says so", function()
  drive.Hold("z")
  t.eq(menu.lines[1], "saves/1.sv is damaged", "it asks, naming the file")
  drive.Hold("x")
  t.eq(menu.lines[3], "> slot 2: damaged <", "kept")
  t.eq(readSlot(1), "half a save", "untouched")
  drive.Hold("z")
  drive.Hold("z")
  t.eq(menu.lines[3], "[slot 2: new game]", "started anew and chosen")
  drive.Hold("z")
  t.truthy(drive.StepUntil(function() return g_player.GetObject() ~= nil end, 50), "the level started on it")
  t.eq(g_level.GetHasSave(1), true, "a new save in its place")
  t.truthy(drive.QuitLevel(menu), "back on the save menu")
  t.eq(menu.lines[3], "[slot 2: continue]", "in use now")
end)

t.case("a slot that is a pipe or a device shows as damaged, and nothing waits on it; a longer save is a save", function()
  drive.Tap("x")
  os.remove("saves/0.sv")
  t.eq(os.execute("mkfifo saves/0.sv"), 0, "a pipe in slot 1's place")
  writeSlot(1, readSlot(1) .. "x")
  os.remove("saves/2.sv")
  t.eq(os.execute("ln -s /dev/zero saves/2.sv"), 0, "a link to a device in slot 3's place")
  menu = drive.OpenSaveMenu()
  t.eq(menu.lines[2], "> [slot 1: damaged] <", "the pipe")
  t.eq(menu.lines[3], "slot 2: continue", "the save with a byte more")
  t.eq(menu.lines[4], "slot 3: damaged", "the device")
  os.remove("saves/0.sv")
  os.remove("saves/2.sv")
end)

t.done()
