-- The game's plain globals, g_engine's locale texts and g_controls, in the
-- real program.
local t = require("support.luatest")
local scene = require("support.scene")

g_test.Step(2)

t.case("the language is always English", function()
  t.eq(GetCurrentGameLanguage(), "en", "language")
  g_test.Mark()
  t.eq(GetCurrentGameLanguage(1), "en", "with a surplus argument")
  t.eq(t.logged("[LUA][6]Too much arguments on function GetCurrentGameLanguage. Expected 0 got 1"), 1, t.log())
end)

t.case("the game's base colours, whatever the palette", function()
  g_level.ChangeCollorPallete("pallet:2.txt")
  local cases = {{1, 4278791451}, {2, 4279593536}, {3, 4280863353}, {4, 4289195466}, {0, 0}, {5, 0}, {-1, 0}}
  for _, c in ipairs(cases) do t.eq(GetGameColor(c[1]), c[2], "colour " .. c[1]) end
  g_level.ChangeCollorPallete("pallet:1.txt")
end)

t.case("isPlayer is false for nil and for objects that are no hero", function()
  local state = scene.Open(1)
  local object = LuaObject(0, 0)
  function object:OnIsDead() return false end
  function object:OnIs() return false end
  t.eq(isPlayer(object), false, "a script object")
  g_test.Mark()
  t.eq(isPlayer(nil), false, "nil")
  t.eq(isPlayer(), false, "nothing")
  t.eq(t.logged("[LUA][6]Too few arguments on function isPlayer"), 1, "the plain global's warning\n" .. t.log())
  state.data.canClose = true
  g_test.Step(3)
end)

t.case("isPlayer is true for every kind of hero", function()
  t.eq(scene.Level(), 0, "the demo level runs")
  local hero = g_player.GetObject()
  t.truthy(hero ~= nil, "the level made its hero")
  t.eq(isPlayer(hero), true, "the hero on foot")
  local scripted = LuaPlayer(40, 40)
  t.truthy(scripted ~= nil, "a script hero")
  t.eq(isPlayer(scripted), true, "a LuaPlayer")
  g_level.Close()
  g_test.Step(3)
end)

t.case("UpdateMovingCollision carries a rider on a moving carrier", function()
  local state = scene.Open(0)
  local function make(x, y, carrier)
    local object = LuaObject(x, y)
    function object:OnIsDead() return false end
    function object:OnIs(kind) return carrier and kind == 1331 end
    object:SetWidth(16)
    object:SetHeight(16)
    return object
  end
  local rider, block, plain = make(10, 20, false), make(10, 36, true), make(60, 36, false)
  block:SetSpeed({x = 1, y = 0})
  block:SetStep({x = 2.75, y = -1})
  t.eq(UpdateMovingCollision(rider, plain), 1, "no carrier: 1")
  t.eq(rider:GetX() .. "," .. rider:GetY(), "10,20", "nothing moved")
  t.eq(UpdateMovingCollision(rider, block), 1, "carried")
  t.eq(rider:GetX() .. "," .. rider:GetY(), "12.75,19", "moved by the block's step")
  t.near(block:GetData(0), 0.75, 1e-6, "the fraction the whole pixel loses")
  block:SetStep({x = 0, y = 0})
  t.eq(UpdateMovingCollision(rider, block), 0, "no step: 0")
  block:SetStep({x = 1, y = 1})
  block:SetSpeed({x = 0, y = 0})
  t.eq(UpdateMovingCollision(rider, block), 0, "standing still: 0")
  t.eq(rider:GetX() .. "," .. rider:GetY(), "12.75,19", "not moved")
  t.eq(UpdateMovingCollision(nil, block), 1, "no rider")
  t.eq(UpdateMovingCollision(rider, nil), 1, "no block")
  t.eq(rider:GetX() .. "," .. rider:GetY(), "12.75,19", "not moved")
  state.data.canClose = true
  g_test.Step(3)
end)

t.case("locale texts: registered, replaced, cleared", function()
  t.eq(g_engine.RegisterLocale("test-key", "first"), true, "RegisterLocale answers true")
  t.eq(g_engine.tr("test-key"), "first", "tr")
  g_engine.RegisterLocale("test-key", "second")
  t.eq(g_engine.tr("test-key"), "second", "replaced")
  t.eq(g_engine.tr("no such key"), "no such key", "a missing key reads as itself")
  t.eq(g_engine.tr(nil), "nil", "nil reads as the text nil")
  t.eq(g_engine.tr("title-play"), "play", "finishLoad's texts")
  g_engine.ClearLocale()
  t.eq(g_engine.tr("title-play"), "title-play", "after ClearLocale")
  t.eq(g_engine.tr("test-key"), "test-key", "after ClearLocale")
end)

t.case("g_controls' queries answer for the actions' bindings", function()
  t.eq(t.functions(g_controls), "IsKeyDown IsKeyUp KeyPress KeyRelease clear", "functions")
  -- No key is touched in a test run: every action the keyboard has a key
  -- for is up (B has controller buttons only, and no controller is there).
  for action = g_controls.TE_KEY_UP, g_controls.TE_KEY_SELECT do
    t.eq(g_controls.IsKeyUp(action), true, "up " .. action)
    t.eq(g_controls.IsKeyDown(action), false, "down " .. action)
    t.eq(g_controls.KeyPress(action), false, "pressed " .. action)
    t.eq(g_controls.KeyRelease(action), false, "released " .. action)
  end
  t.eq(g_controls.IsKeyUp(g_controls.TE_KEY_B), false, "no binding of B reads anything")
  t.eq(g_controls.IsKeyUp(42), false, "an action without bindings is not up")
  -- A forced press stands in for the action's bindings.
  g_level.ForceKeyPress(g_controls.TE_KEY_A, 5)
  t.eq(g_controls.KeyPress(g_controls.TE_KEY_A), true, "forced press")
  t.eq(g_controls.IsKeyDown(g_controls.TE_KEY_A), true, "forced down")
  g_level.ForceKeyPress(g_controls.TE_KEY_A, 0)
  t.eq(g_controls.IsKeyUp(g_controls.TE_KEY_A), true, "out of force: up again")
  g_controls.clear()
  for action = g_controls.TE_KEY_UP, g_controls.TE_KEY_B do
    t.eq(g_controls.IsKeyUp(action), false, "cleared: no binding is up " .. action)
    t.eq(g_controls.IsKeyDown(action), false, "cleared: down " .. action)
  end
end)

t.done()
