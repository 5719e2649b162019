-- g_level's level flow, progress and saves, in the real program: levels
-- started from a script state, why they ended, progress in save slots.
local t = require("support.luatest")

g_test.Step(2)

-- A script state to start levels from, as the title's play entry makes one.
local resumed = 0
local menu = LuaGameState()
function menu:OnResume() resumed = resumed + 1 end
menu:Setup()
g_test.Step(2)

-- Steps until the menu is the running state again (the level was popped).
local function backToMenu(limit)
  local before = resumed
  for _ = 1, limit or 50 do
    g_test.Step(1)
    if resumed > before then return true end
  end
  return false
end

t.case("a level that cannot be read is pushed, popped and reports -1", function()
  g_level.SetCompletionStatus(1, false)
  g_level.StartLevel("kestrun:levels/none.xml", -1)
  t.eq(g_level.GetClosedStatus(), -1, "set while it was made")
  t.truthy(backToMenu(5), "popped on its first frame on top")
  t.eq(g_level.GetClosedStatus(), -1, "the reason stays")
  t.eq(g_level.GetCompletionStatus(1), false, "no progress")
end)

t.case("the demo level loads its script at once and completes without a wipe", function()
  g_level.StartLevel("kestrun:levels/demo.xml", -1)
  t.eq(g_level.GetClosedStatus(), 0, "a new level runs")
  t.eq(type(begin), "function", "its script ran while it was made")
  t.truthy(g_level.GetCreaturePoolId() ~= g_level.GetCollisionPoolId(), "its pool groups")
  g_level.CompleteLevel()  -- acts on the new level before it is on the stack
  t.truthy(backToMenu(10), "closed at its next update")
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  t.eq(g_level.GetCompletionStatus(1), false, "slot -1 keeps no progress")
end)

t.case("Close pops the running level without a reason", function()
  g_level.StartLevel("kestrun:levels/demo.xml", -1)
  g_test.Step(3)
  g_level.Close()
  t.truthy(backToMenu(5), "popped")
  t.eq(g_level.GetClosedStatus(), 0, "the constructor's 0 stays")
end)

t.case("a level that cannot be read, started over a running level, leaves it its own", function()
  g_level.StartLevel("kestrun:levels/demo.xml", -1)
  local before = resumed
  g_test.Step(4)
  local hero = g_player.GetObject()
  t.truthy(hero, "the demo's hero stands")
  t.eq(g_level.IsBossCreated(), true, "and its boss waits")
  g_test.Mark()
  g_level.StartLevel("kestrun:levels/none.xml", -1)
  g_test.Step(6)
  t.eq(resumed, before, "the menu below did not come back")
  t.eq(g_level.GetClosedStatus(), -1, "the failed level's reason stays")
  t.eq(t.logged("No player found"), 0, "no line of a level without its hero")
  t.eq(g_player.GetObject(), hero, "the same hero")
  t.eq(g_level.IsBossCreated(), true, "the same boss")
  t.eq(t.logged("Demo level: finished"), 0, "the demo's script was not ended")
  t.eq(type(update), "function", "and keeps its callbacks")
  -- Its view follows its hero as he walks on.
  g_test.Step(260)
  for _ = 1, 500 do
    g_level.ForceKeyPress(g_controls.TE_KEY_RIGHT, 0.5)
    g_test.Step(1)
    local view = g_camera.GetPosition()
    t.truthy(hero:GetX() >= view.x and hero:GetX() + hero:GetWidth() <= view.x + 160, "the hero in view")
  end
  t.truthy(hero:GetX() > 160, "walked past the first screen")
  -- The demo is the running level again: its completion ends it.
  g_level.CompleteLevel()
  t.truthy(backToMenu(10), "closed at its next update")
  t.eq(g_level.GetClosedStatus(), 11, "completed")
end)

t.case("a completed level with a slot writes its progress into the slot", function()
  g_level.ResetSave(2)
  t.eq(g_level.GetHasSave(2), false, "no save yet")
  g_level.Reset()
  g_level.SetCompletionStatus(1, false)
  g_level.StartLevel("kestrun:levels/demo.xml", 2)
  g_level.CompleteLevel(true)
  t.truthy(backToMenu(400), "the wipe runs out")
  t.eq(g_level.GetClosedStatus(), 11, "completed")
  t.eq(g_level.GetHasSave(2), true, "the slot was written")
  t.eq(g_level.GetCompletionStatus(1), true, "its progress index 0 is completion status 1")
  g_level.SetCompletionStatus(1, false)
  t.eq(g_level.LoadFromFile(2), true, "read back")
  t.eq(g_level.GetCompletionStatus(1), true, "with the level's flag")
  -- Started again and closed, it stays completed.
  g_level.StartLevel("kestrun:levels/demo.xml", 2)
  g_test.Step(3)
  g_level.Close()
  t.truthy(backToMenu(5), "popped")
  t.eq(g_level.GetCompletionStatus(1), true, "a completed level stays completed")
end)

t.case("save slots: -1 is nowhere, negative slots are refused, killed slots are gone", function()
  t.eq(g_level.SaveOnFile(-1), false, "nothing written for -1")
  g_test.Mark()
  t.eq(g_level.SaveOnFile(-2), false, "refused")
  t.eq(t.logged("max limit"), 1, "with the limit line")
  g_test.Mark()
  t.eq(g_level.LoadFromFile(-1), false, "no slot")
  t.eq(#g_test.Lines(), 0, "silently")
  t.eq(g_level.SaveOnFile(1), true, "written")
  t.eq(g_level.GetHasSave(1), true, "a save")
  g_level.ResetSave(1)
  t.eq(g_level.GetHasSave(1), false, "killed")
end)

t.case("the finished-game marker is made once", function()
  local before = g_level.HasFinishedGame()
  t.eq(g_level.MarkFinishedGame(), nil, "scripts get no answer")
  t.eq(g_level.HasFinishedGame(), true, "marked")
  g_test.Mark()
  g_level.MarkFinishedGame()
  t.eq(t.logged("Mark game finished."), 0, "a second mark writes nothing")
  t.eq(before, false, "not marked before")
end)

t.case("values: completion out of range, dead timer default, boss checks, ids", function()
  t.eq(g_level.GetCompletionStatus(0), false, "below the flags")
  t.eq(g_level.GetCompletionStatus(11), false, "above the flags")
  g_level.SetCompletionStatus(11, true)
  g_level.SetCompletionStatus(-2 ^ 31, true)
  t.eq(g_level.GetCompletionStatus(-2 ^ 31), false, "the smallest index is no flag either")
  g_level.SetDeadTimer(5)
  g_level.SetDeadTimer()
  g_level.setBossChecks(false)
  t.eq(g_level.getBossChecks(), false, "boss checks off")
  g_level.setBossChecks(true)
  t.eq(g_level.IsBossCreated(), false, "no main boss")
  t.eq(g_level.IsBossDead(), true, "no main boss counts as dead")
  g_level.SetPlayerId(2)
  t.eq(g_level.GetPlayerId(), 2, "player id")
  g_level.SetPlayerId(1)
  g_level.SetDificulty(0)
  t.eq(g_level.GetDificulty(), 0, "difficulty")
  t.eq(g_level.IsOnDebug(), false, "never on debug")
  g_level.FinishDemo()
  t.eq(g_level.IsDemonstration(), false, "no demonstration")
end)

t.case("random repeats from a seed and takes swapped bounds", function()
  g_level.randomseed(7)
  local first = {}
  for i = 1, 5 do first[i] = g_level.random(1, 100) end
  g_level.randomseed(7)
  for i = 1, 5 do t.eq(g_level.random(1, 100), first[i], "draw " .. i) end
  for _ = 1, 20 do
    local v = g_level.random(10, 3)
    t.truthy(v >= 3 and v <= 10, "within the swapped bounds: " .. v)
  end
end)

-- Test runs read fixed seconds where the game seeds from the clock: every
-- level's first frame starts the same draws, on any machine and day.
t.case("a level's first frame seeds the draws from the clock the run reads", function()
  local clock = tonumber(os.getenv("TARN_TEST_SEED"))
  t.truthy(clock, "the run reads a fixed clock")
  g_level.randomseed(clock + 1)
  g_level.StartLevel("kestrun:levels/demo.xml", -1)
  local drawn
  for _ = 1, 5 do
    g_test.Step(1)
    if g_player.GetObject() then
      drawn = {}
      for i = 1, 5 do drawn[i] = g_level.random(1, 1000000) end
      break
    end
  end
  t.truthy(drawn, "the level's first frame ran")
  g_level.randomseed(clock)
  for i = 1, 5 do t.eq(drawn[i], g_level.random(1, 1000000), "draw " .. i) end
  g_level.Close()
  t.truthy(backToMenu(5), "popped")
end)

t.done()
