-- The scripted demo level: its map's enemies and boss are made by its
-- script as LuaMonster and LuaBoss, and beating the boss ends the level.
local t = require("support.luatest")

g_test.Step(2)

local menu = LuaGameState()
menu:Setup()
g_test.Step(2)
g_test.Mark()
g_level.StartLevel("kestrun:levels/scripted.xml", -1)
g_test.Step(3)

t.case("the level runs with its scripted boss", function()
  t.eq(g_level.GetClosedStatus(), 0, "running")
  t.eq(g_level.IsBossCreated(), true, "a boss")
  t.eq(t.logged("Scripted level: start"), 1, "started:\n" .. t.log())
  t.eq(t.logged("Lua error"), 0, "no script error:\n" .. t.log())
  t.eq(t.logged("Unknow mob-string"), 0, "every enemy made")
  t.eq(g_test.Live("LuaMonster"), 2, "the map's two enemies")
end)

t.case("beating the boss ends the level", function()
  local boss = g_maker.GetActiveBoss()
  t.truthy(boss, "the map's boss is active")
  t.eq(boss.type, "class LuaBoss", "a script boss")
  boss:SetMasterBehaviorId(3)
  for _ = 1, 20 do boss:NotifyDamage(nil, 1) end
  t.eq(boss:GetHealth(), -19, "each hit takes a point")
  for _ = 1, 3000 do
    if g_level.GetClosedStatus() ~= 0 then break end
    g_test.Step(1)
  end
  t.eq(g_level.GetClosedStatus(), 11, "completed")
end)

t.done()
