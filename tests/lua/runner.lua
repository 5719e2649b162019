-- The helper table of test runs.
local t = require("support.luatest")

t.case("Step runs frames: timed events come due and the state's ticks advance", function()
  local ticks = g_state.GetTicks()
  local fired = false
  g_schedule.AddEvent(function() fired = true end, 0)
  t.eq(g_test.Step(3), 3, "frames run")
  t.truthy(fired, "the event ran")
  t.truthy(g_state.GetTicks() > ticks, "ticks advanced")
end)

t.case("Mark and Lines give what was logged since the mark", function()
  g_console.print("before the mark")
  g_test.Mark()
  g_console.print("first line")
  g_console.print("second line")
  local lines = g_test.Lines()
  t.eq(#lines, 2, "lines since the mark:\n" .. t.log())
  t.eq(lines[1], "first line", "first")
  t.eq(lines[2], "second line", "second")
  g_test.Mark()
  t.eq(#g_test.Lines(), 0, "a new mark starts empty")
end)

t.case("a line of any length is logged cut, saying how much was left out", function()
  local long = string.rep("w", 4 * 1024 * 1024)
  g_test.Mark()
  g_console.print(long)
  g_schedule.AddEvent(function() error(long) end, 0)
  g_test.Step(2)
  local lines = g_test.Lines()
  t.eq(#lines, 2, "the print and the error\n" .. t.log())
  for _, line in ipairs(lines) do
    t.truthy(#line < 20000, "cut to " .. #line .. " bytes")
    t.truthy(line:find(" more bytes not logged]", 1, true), "saying so: " .. line:sub(-60))
  end
end)

-- The program's first screen is the title's intro: the studio logo, a
-- black card with a white ring round its emblem.
t.case("Pixel reads the screen target of the last frame", function()
  g_test.Step(2)
  local white = g_test.Pixel(80, 36)
  t.eq(white.r, 255, "white ring red")
  t.eq(white.g, 255, "white ring green")
  t.eq(white.b, 255, "white ring blue")
  t.eq(white.a, 255, "white ring alpha")
  local black = g_test.Pixel(150, 40)
  t.eq(black.r + black.g + black.b, 0, "black card")
  t.eq(black.a, 255, "black card alpha")
  t.eq(g_test.Pixel(-1, 0).a, 0, "outside the target")
  t.eq(g_test.Pixel(160, 0).a, 0, "outside the target")
end)

t.case("Live counts the objects scripts hold of a class", function()
  t.collect()
  local before = g_test.Live("Animation")
  local a, b = Animation(), Animation()
  t.eq(g_test.Live("Animation"), before + 2, "two more")
  a:destroy(); a:destroy()
  t.eq(g_test.Live("Animation"), before + 1, "one deleted")
  b:destroy(); b = nil
  t.collect()
  t.eq(g_test.Live("Animation"), before, "both deleted")
  t.eq(g_test.Live("NoSuchClass"), -1, "an unknown class")
end)

t.done()
