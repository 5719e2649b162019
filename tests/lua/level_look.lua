-- g_level's look of the running level, palettes and the palette shader's
-- colours, and the object tests, in the real program.
local t = require("support.luatest")
local scene = require("support.scene")

local function word(r, g, b) return r + g * 2 ^ 8 + b * 2 ^ 16 + 255 * 2 ^ 24 end
local function colour(c) return string.format("%d,%d,%d,%d", c.r, c.g, c.b, c.a) end

g_test.Step(2)

t.case("shader colours are written and read back channel by channel", function()
  g_level.SetShaderColor(2, {r = 255, g = 0, b = 51, a = 255})
  t.eq(colour(g_level.GetShaderColor(2)), "255,0,51,255", "colour 2")
  for value = 0, 255 do
    g_level.SetShaderColor(1, {r = value, g = 255 - value, b = value, a = value})
    local back = g_level.GetShaderColor(1)
    t.eq(colour(back), string.format("%d,%d,%d,%d", value, 255 - value, value, value), "value " .. value)
  end
end)

t.case("shader colours outside 0 to 3 are not there", function()
  local before = {}
  for i = 0, 3 do before[i] = colour(g_level.GetShaderColor(i)) end
  g_test.Mark()
  g_level.SetShaderColor(4, {r = 1, g = 2, b = 3, a = 4})
  g_level.SetShaderColor(-1, {r = 1, g = 2, b = 3, a = 4})
  t.eq(colour(g_level.GetShaderColor(4)), "0,0,0,0", "read as nothing")
  t.eq(colour(g_level.GetShaderColor(-1)), "0,0,0,0", "read as nothing")
  t.eq(#g_test.Lines(), 0, "nothing logged\n" .. t.log())
  for i = 0, 3 do t.eq(colour(g_level.GetShaderColor(i)), before[i], "colour " .. i .. " unchanged") end
end)

t.case("a palette change sets the four shader colours and is remembered", function()
  g_level.SetShaderColor(0, {r = 1, g = 2, b = 3, a = 4})
  g_level.ChangeCollorPallete("pallet:2.txt")
  t.eq(colour(g_level.GetShaderColor(0)), "15,56,15,255", "darkest")
  t.eq(colour(g_level.GetShaderColor(3)), "155,188,15,255", "lightest")
  local first, second = g_level.GetColorReplacer(), g_level.GetColorReplacer()
  t.eq(first.type, "class ColorReplacer", "a colour replacer")
  t.truthy(first ~= second and first.id ~= second.id, "a new one each call")
  t.eq(first:Get(word(27, 45, 9)), word(15, 56, 15), "the darkest base colour")
  t.eq(first:Get(word(202, 237, 167)), word(155, 188, 15), "the lightest base colour")
  g_level.SetShaderColor(0, {r = 1, g = 2, b = 3, a = 4})
  g_level.SetLastReplacer()
  t.eq(colour(g_level.GetShaderColor(0)), "15,56,15,255", "the last palette again")
  first:destroy()
  second:destroy()
  g_level.ChangeCollorPallete("pallet:1.txt")
  t.eq(colour(g_level.GetShaderColor(0)), "0,0,0,255", "the grey palette")
end)

t.case("the look functions do nothing without a level", function()
  g_test.Mark()
  g_level.SetBackground("kestrun:brittle.png")
  g_level.SetTilesetSprite("kestrun:brittle.png")
  g_level.SetParallax(3)
  g_level.SetDisplayHud(false)
  t.eq(#g_test.Lines(), 0, "nothing logged\n" .. t.log())
end)

t.case("object tests of objects that are none of the classes asked about", function()
  local state = scene.Open(1)
  -- A script object that says it is of every class is still none of them.
  local liar = LuaObject(0, 0)
  function liar:OnIsDead() return false end
  function liar:OnIs() return true end
  local plain = LuaObject(20, 0)
  function plain:OnIsDead() return false end
  function plain:OnIs() return false end
  for _, object in ipairs({liar, plain}) do
    t.eq(g_level.GetMonsterType(object), 0, "GetMonsterType")
    t.eq(g_level.IsImmune(object), false, "IsImmune")
    t.eq(g_level.IsSuperSpiky(object), 0, "IsSuperSpiky")
    t.eq(g_level.IsBossProjectile(object), 0, "IsBossProjectile")
    t.eq(g_level.CanProjectileDamage(object, object), 0, "CanProjectileDamage")
  end
  g_test.Mark()
  t.eq(g_level.GetMonsterType(nil), 0, "nil")
  t.eq(g_level.IsImmune(nil), false, "nil")
  t.eq(g_level.IsSuperSpiky(nil), 0, "nil")
  t.eq(g_level.IsBossProjectile(nil), 0, "nil")
  t.eq(g_level.CanProjectileDamage(nil, nil), 0, "nil")
  t.truthy(t.logged("is nil on") >= 5, "nil warnings\n" .. t.log())
  state.data.canClose = true
  g_test.Step(3)
end)

-- The pixels of a strip of the screen of the last frame, as text.
local function strip(y)
  local parts = {}
  for x = 1, 159, 4 do parts[#parts + 1] = t.pixel(x, y) end
  return table.concat(parts, " ")
end

t.eq(scene.Level(), 0, "the demo level runs")

t.case("a new background and a new tile sheet are drawn from the next frame", function()
  g_test.Step(1)
  -- Row 1 of the screen's tiles is empty: the background shows there; the
  -- bottom row is earth from the tile sheet.
  local sky, ground = strip(24), strip(136)
  g_level.SetBackground("kestrun:brittle.png")
  g_test.Step(1)
  t.truthy(strip(24) ~= sky, "another background")
  g_level.SetBackground("kestrun:levels/demo bg.png")
  g_test.Step(1)
  t.eq(strip(24), sky, "the background again")
  g_level.SetTilesetSprite("kestrun:brittle.png")
  g_test.Step(1)
  t.truthy(strip(136) ~= ground, "other tiles")
  g_test.Mark()
  g_level.SetTilesetSprite("kestrun:no such sheet.png")
  t.eq(t.logged("[SmartTileset]Sprite from the tile was not loaded."), 1, "a sheet that does not load\n" .. t.log())
  g_level.SetTilesetSprite("kestrun:tileset.png")
  g_test.Step(1)
  t.eq(strip(136), ground, "the tiles again")
  g_level.SetParallax(50)
  g_level.SetDisplayHud(false)
  g_level.SetDisplayHud(true)
  g_level.SetParallax(0)
end)

g_level.Close()
g_test.Step(3)
t.done()
