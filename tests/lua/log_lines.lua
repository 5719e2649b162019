-- The lines the program writes for scripts, as the log shows them: the
-- font a text cannot open, the tags of the count lines, which calls write
-- "No obj" and the deleted-reference line, and the names the scripts are
-- loaded under.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)

-- A Sprite the script side deleted: both destroys let go of it.
local function deletedSprite()
  local sprite = Sprite()
  sprite:destroy()
  sprite:destroy()
  return sprite
end

-- Each case runs its call in protected mode (some end in a Lua error, which
-- the log does not show) and names lines that must and must not be logged.
local cases = {
  {"a font that cannot be opened is named by its path",
   function() Text("IH", 12):SetFont("no such font.ttf") end,
   {"[Text::InternalSetFont] Cannot load font [no such font.ttf] because "}, {"#12"}},
  {"a method's count line carries its wrapper's tag",
   function() Timer():SetDuration(1, 2) end,
   {"[Timer,float>::LambdaRegisterStackOpt::<lambda_1>::operator ] [LUA][1.1]Too much arguments on function "
    .. "SetDuration. Expected 1 got 2"}, {}},
  {"an engine table function's count line carries its wrapper's tag",
   function() g_camera.SetSpeed(g_camera.GetSpeed(), 2) end,
   {"[LambdaClassRegister::<lambda_1>::operator ] [LUA][5]Too much arguments on function SetSpeed. "
    .. "Expected 1 got 2"}, {}},
  {"a game table function's count line carries the same tag",
   function() g_level.random(1, 2, 3, 4, 5) end,
   {"[LambdaClassRegister::<lambda_1>::operator ] [LUA][4]Too much arguments on function random. "
    .. "Expected 2 got 3"}, {}},
  {"the table of a deleted object read as an argument writes no No obj",
   function() CustomFont("kestrun:letras.kelpt"):SetSprite(deletedSprite()) end,
   {}, {"No obj"}},
  {"a __self that is no userdata writes No obj",
   function() CustomFont("kestrun:letras.kelpt"):SetSprite({__self = 5, type = "class Sprite"}) end,
   {"No obj", "[LuaBase][Warning] __self is not in the table"}, {}},
  {"a void method called with a dot writes only its error",
   function() Timer.SetDuration({}, 5) end,
   {}, {"deleted reference"}},
  {"a value method called with a dot writes the deleted-reference line",
   function() Timer.GetDuration({}) end,
   {"[LuaCaller::Base] [LuaCaller][LUA]could not call function because of an deleted reference[addr "}, {}},
}

for _, c in ipairs(cases) do
  t.case(c[1], function()
    g_test.Mark()
    pcall(c[2])
    for _, line in ipairs(c[3]) do
      t.eq(t.logged(line), 1, "lines with " .. line .. "\n" .. t.log())
    end
    for _, line in ipairs(c[4]) do
      t.eq(t.logged(line), 0, "lines with " .. line .. "\n" .. t.log())
    end
  end)
end

t.case("the entry script is loaded as lua/main.lua", function()
  t.eq(debug.getinfo(callBeginSaveSelect, "S").source, "@lua/main.lua", "its functions' source")
end)

t.case("a level's script is loaded under the name its description gives", function()
  play.menu()
  play.start("demo", 2)
  t.eq(debug.getinfo(start, "S").source, "@lua/levels/demo.lua", "its functions' source")
  play.expectCleanLog()
end)

t.done()
