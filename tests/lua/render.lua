-- g_render's shapes and colour packing, g_screen, and render targets drawn
-- into and drawn back, read from the screen target.
local t = require("support.luatest")

local RED, GREEN, BLUE, BLACK = "255,0,0,255", "0,255,0,255", "0,0,255,255", "0,0,0,255"

-- Draws on a black ground over the area the tests use.
local function drawOnBlack(body)
  t.draw(function()
    g_render.DrawSquareColor({x = 0, y = 0, w = 160, h = 144}, 0, 0, 0)
    body()
  end)
end

t.case("the tables and the class hold their functions", function()
  t.eq(t.functions(g_render), t.sorted([[DrawSquareColor DrawLineColor FormatARGB FormatRGBA GetR GetG GetB GetA
    DrawCircleColor]]), "g_render")
  t.eq(t.functions(g_screen), "GetFps GetScreenSize ScreenShake", "g_screen")
  t.eq(t.functions(TargetTexture), t.sorted("Generate Bind UnBind Render FreeTexture SetScale Clean"), "TargetTexture")
end)

t.case("colours pack and unpack byte by byte", function()
  local r = g_render
  local rgba = r.FormatRGBA(1, 2, 3, 4)
  t.eq(rgba, 1 + 2 * 2 ^ 8 + 3 * 2 ^ 16 + 4 * 2 ^ 24, "FormatRGBA")
  t.eq(string.format("%d,%d,%d,%d", r.GetR(rgba), r.GetG(rgba), r.GetB(rgba), r.GetA(rgba)), "1,2,3,4", "unpacked")
  local argb = r.FormatARGB(1, 2, 3, 4)
  t.eq(argb, 1 + 2 * 2 ^ 8 + 4 * 2 ^ 16 + 3 * 2 ^ 24, "FormatARGB")
  t.eq(r.GetB(argb), 4, "FormatARGB's third byte")
  t.eq(r.GetA(argb), 3, "FormatARGB's top byte")
  local cases = {
    {r.FormatRGBA(255, 255, 255, 255), 4294967295, "all ones"},
    {r.FormatRGBA(-1, 0, 0, 0), 4294967295, "a negative borrows from above"},
    {r.FormatRGBA(256, 0, 0, 0), r.FormatRGBA(0, 1, 0, 0), "spills into the next byte"},
    {r.FormatRGBA(0, 0, 0, 256), 0, "wraps in 32 bits"},
    {r.GetG(256), 1, "GetG(256)"}, {r.GetR(256), 0, "GetR(256)"},
    {r.GetR(-1), 255, "GetR(-1)"}, {r.GetA(-1), 255, "GetA(-1)"}, {r.GetA(2 ^ 32 + 2 ^ 24), 1, "GetA past 32 bits"},
  }
  for _, c in ipairs(cases) do t.eq(c[1], c[2], c[3]) end
  for _, colour in ipairs({{9, 8, 7, 6}, {0, 0, 0, 0}, {255, 0, 128, 1}}) do
    local packed = r.FormatRGBA(unpack(colour))
    t.eq(table.concat({r.GetR(packed), r.GetG(packed), r.GetB(packed), r.GetA(packed)}, ","), table.concat(colour, ","),
         "round trip of " .. table.concat(colour, ","))
  end
end)

t.case("squares fill, outline, turn and wrap their channels", function()
  g_test.Mark()
  drawOnBlack(function()
    g_render.DrawSquareColor({x = 10, y = 10, w = 6, h = 4}, 255, 0, 0)
    g_render.DrawSquareColor({x = 30.5, y = 10.5, w = 6, h = 6}, 0, 255, 0, 255, true)
    g_render.DrawSquareColor({x = 60, y = 10, w = 10, h = 4}, 0, 0, 255, 255, false, 90)
    g_render.DrawSquareColor({x = 80, y = 10, w = 2, h = 2}, 300, -1, 256)
    g_render.DrawSquareColor({x = 90, y = 10, w = 2, h = 2}, 255, 0, 0, 0)
  end)
  -- The draw helper's own SetExecutionTime call always warns about its id.
  t.eq(t.logged("[LuaBase][Warning]") - t.logged("[SetExecutionTime->long]"), 0, "defaults log nothing\n" .. t.log())
  local checks = {
    {10, 10, RED, "filled: corner"}, {15, 13, RED, "filled: far corner"}, {16, 13, BLACK, "filled: right of it"},
    {12, 14, BLACK, "filled: below it"},
    {33, 13, BLACK, "outline: hollow"},
    -- A quarter turn clockwise about the top-left corner.
    {57, 15, BLUE, "turned: left of the corner, below it"}, {65, 11, BLACK, "turned: not where it lay"},
    {80, 10, "44,255,0,255", "channels wrap into bytes"},
    {90, 10, BLACK, "alpha 0 draws nothing"},
  }
  for _, c in ipairs(checks) do t.eq(t.pixel(c[1], c[2]), c[3], c[4]) end
  t.truthy(t.touched(33, 10, GREEN), "outline: top edge")
  g_test.Mark()
  drawOnBlack(function()
    g_render.DrawSquareColor({x = 10, y = 10, w = 6, h = 4}, 255, 0, 0, nil, nil, nil)
  end)
  t.eq(t.logged("[LuaBase][Warning]Argument"), 3, "an explicit nil is read, not defaulted\n" .. t.log())
  t.eq(t.pixel(12, 12), RED, "opaque and filled")
end)

t.case("lines and circles", function()
  g_test.Mark()
  drawOnBlack(function()
    g_render.DrawLineColor({x = 10, y = 20.5}, {x = 30, y = 20.5}, 255, 0, 0, 255, 3)
    g_render.DrawSquareColor({x = 40.5, y = 10.5, w = 10, h = 10}, 0, 255, 0, 255, true)
    g_render.DrawCircleColor({x = 80, y = 30}, 8, 0, 0, 255)
  end)
  t.eq(t.logged("[Warning] Converting arguments might lose precision or data: int and unsigned char"), 1,
       "the circle's alpha default is converted\n" .. t.log())
  t.eq(t.pixel(20, 20), RED, "the line")
  t.eq(t.pixel(20, 24), BLACK, "not below it")
  -- An outline is one target pixel thick, on the edge of its pixel's block.
  t.truthy(t.touched(40, 15, GREEN), "an outline after it")
  t.truthy(not t.touched(41, 15, GREEN), "is thin again")
  t.eq(t.pixel(80, 30), BLUE, "the filled circle's middle")
  t.eq(t.pixel(85, 30), BLUE, "inside its rim")
  t.eq(t.pixel(90, 30), BLACK, "outside its rim")
  g_test.Mark()
  drawOnBlack(function()
    g_render.DrawCircleColor({x = 80, y = 30}, 8, 0, 0, 255, 255, true)
    g_render.DrawCircleColor({x = 40, y = 30}, 8, 0, 0, 255, 255, false, 0)
    g_render.DrawCircleColor({x = 40, y = 30}, 8, 0, 0, 255, 255, false, -3)
  end)
  t.eq(t.logged("Converting arguments"), 0, "an alpha given is not converted\n" .. t.log())
  t.eq(t.pixel(80, 30), BLACK, "an outline circle is hollow")
  t.eq(t.pixel(40, 30), BLACK, "no segments draw nothing")
end)

t.case("counts that cannot be drawn are cut down, with one line each", function()
  g_test.Mark()
  drawOnBlack(function()
    g_render.DrawCircleColor({x = 80, y = 30}, 8, 0, 0, 255, 255, false, 2 ^ 31)
  end)
  t.eq(t.logged("[DrawCircleColor] [Warning] 2147483647 segments are more than can be drawn; 4096 are drawn"), 1,
       "the segments' line\n" .. t.log())
  t.eq(t.pixel(80, 30), BLUE, "a round circle all the same")
  local target = TargetTexture()
  g_test.Mark()
  t.eq(target:Generate(2 ^ 31, 1e300), false, "Generate")
  local sides = {}
  for _, line in ipairs(g_test.Lines()) do
    sides[#sides + 1] = line:match("%[Generate%] %[Warning%] 2147483647 pixels are more than can be drawn; (%d+) are drawn")
  end
  t.eq(#sides, 2, "one line per side\n" .. t.log())
  t.truthy(tonumber(sides[1]) > 2048, "cut to the driver's largest size: " .. sides[1])
  t.eq(t.logged("render targets past the 67108864 pixels they may hold together"), 1,
       "and then too large to make\n" .. t.log())
  target:destroy()
end)

t.case("a target may be as large as the driver takes, within what all of them may hold, and needs pixels", function()
  local wide = TargetTexture()
  g_test.Mark()
  t.eq(wide:Generate(4000, 200), true, "Generate")
  t.eq(#g_test.Lines(), 0, "nothing cut\n" .. t.log())
  wide:Bind()
  g_render.DrawSquareColor({x = 3000, y = 10, w = 4, h = 4}, 0, 255, 0)
  wide:UnBind()
  drawOnBlack(function() wide:Render({x = -2990, y = 0}) end)
  t.eq(t.pixel(10, 10), GREEN, "drawn far along it")
  t.eq(t.pixel(14, 10), BLACK, "and only there")
  wide:destroy()
  -- All targets together may hold 64 Mi pixels: one of them all is too
  -- large while another holds any.
  local held = TargetTexture()
  held:Generate(16, 16)
  held:Bind()
  g_render.DrawSquareColor({x = 0, y = 0, w = 16, h = 16}, 255, 0, 0)
  held:UnBind()
  g_test.Mark()
  t.eq(held:Generate(8192, 8192), false, "not the whole of them")
  t.eq(t.logged("[Generate] [Warning] a target of 8192 x 8192 pixels would take render targets past the 67108864 " ..
                "pixels they may hold together"), 1, "said why\n" .. t.log())
  -- Nor is a target without pixels.
  for _, size in ipairs({{0, 16}, {16, 0}, {-4, 16}, {16, -1}, {0 / 0, 16}}) do
    t.eq(held:Generate(size[1], size[2]), false, "Generate(" .. size[1] .. ", " .. size[2] .. ")")
  end
  t.eq(t.logged("pixels holds none; none is made"), 5, "said why\n" .. t.log())
  drawOnBlack(function() held:Render({x = 0, y = 0}) end)
  t.eq(t.pixel(15, 15), RED, "the target keeps what it held")
  held:destroy()
end)

t.case("the screen's size and frame rate", function()
  local size = g_screen.GetScreenSize()
  t.truthy(size.x > 0 and size.y > 0, "a size")
  t.eq(size.x, math.floor(size.x), "whole width")
  t.eq(size.y, math.floor(size.y), "whole height")
  local frames = 0
  while g_screen.GetFps() == 0 and frames < 2000 do
    g_test.Step(1)
    frames = frames + 1
  end
  t.truthy(g_screen.GetFps() > 0, "a frame rate once a window passed")
  t.eq(g_screen.GetFps(), math.floor(g_screen.GetFps()), "a whole number of frames")
  g_screen.ScreenShake(1, 1, 0.1, 0)
  g_test.Step(2)
end)

t.case("a render target is drawn into and drawn back at its place", function()
  local target = TargetTexture(320, 240)
  t.eq(target.type, "class TargetTexture", "type")
  t.eq(target.data.width, nil, "no fields")
  target.data.width = 5
  t.eq(target.data.width, nil, "a write is dropped")
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  t.eq(t.pixel(10, 20), BLACK, "nothing before Generate")
  t.eq(target:Generate(64, 32), true, "Generate")
  t.draw(function()
    g_render.DrawSquareColor({x = 0, y = 0, w = 160, h = 144}, 255, 0, 0)
    target:Render({x = 10, y = 20})
  end)
  t.eq(t.pixel(10, 20), RED, "a new target is transparent")
  t.eq(target:Bind(), true, "Bind")
  g_render.DrawSquareColor({x = 0, y = 0, w = 4, h = 4}, 0, 255, 0)
  g_render.DrawSquareColor({x = 60, y = 28, w = 4, h = 4}, 0, 0, 255)
  t.eq(target:UnBind(), true, "UnBind")
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  local checks = {
    {10, 20, GREEN, "the target's top-left at the position"}, {13, 23, GREEN, "its far corner"},
    {14, 20, BLACK, "beside it"}, {9, 20, BLACK, "left of the position"}, {70, 48, BLUE, "the bottom-right corner"},
    {73, 51, BLUE, "its last pixel"}, {74, 51, BLACK, "past the target"}, {73, 52, BLACK, "below the target"},
  }
  for _, c in ipairs(checks) do t.eq(t.pixel(c[1], c[2]), c[3], c[4]) end
  target:SetScale({x = 2, y = 2})
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  t.eq(t.pixel(20, 40), GREEN, "the scale moves the position too")
  t.eq(t.pixel(27, 47), GREEN, "and doubles the picture")
  t.eq(t.pixel(28, 40), BLACK, "beside it")
  t.eq(t.pixel(147, 103), BLUE, "the far corner")
  target:SetScale({})
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  t.eq(t.pixel(10, 20), BLACK, "a zero scale draws nothing")
  target:SetScale({x = 1, y = 1})
  target:Clean()
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  t.eq(t.pixel(10, 20), BLACK, "Clean empties it")
  t.eq(target:FreeTexture(), true, "FreeTexture")
  drawOnBlack(function() target:Render({x = 10, y = 20}) end)
  t.eq(t.pixel(10, 20), BLACK, "a freed target draws nothing")
  t.eq(target:Generate(8, 8), true, "generated again")
end)

-- Binds do not nest: an UnBind goes back to the one binding remembered,
-- with the screen's viewport and projection, so these draw a square that
-- covers whatever part of the target that projection reaches.
local function cover(r, g, b)
  g_render.DrawSquareColor({x = -1000, y = -1000, w = 3000, h = 3000}, r, g, b)
end

t.case("targets bound inside a frame, nested binds and the shared slot", function()
  local a, b = TargetTexture(), TargetTexture()
  a:Generate(16, 16)
  b:Generate(16, 16)
  drawOnBlack(function()
    a:Bind()
    b:Bind()
    b:UnBind()
    cover(255, 0, 0)
    a:UnBind()
    g_render.DrawSquareColor({x = 100, y = 100, w = 2, h = 2}, 0, 255, 0)
    a:Render({x = 40, y = 40})
    b:Render({x = 60, y = 40})
  end)
  t.eq(t.pixel(40, 40), RED, "drawn into a after b's UnBind")
  t.eq(t.pixel(60, 40), BLACK, "not into b")
  t.eq(t.pixel(100, 100), GREEN, "the screen target again after a's UnBind")
  t.eq(t.pixel(20, 20), BLACK, "nothing of the cover on the screen target")
  a:Clean()
  drawOnBlack(function()
    a:Bind()
    a:Bind()
    a:UnBind()
    cover(0, 0, 255)
    a:UnBind()
    a:Render({x = 40, y = 40})
  end)
  t.eq(t.pixel(40, 40), BLUE, "a second Bind remembered the target itself")
  t.eq(t.pixel(20, 20), BLACK, "and the screen target was left alone")
end)

t.case("render targets scripts make are freed with their last reference", function()
  t.collect()
  local before = g_test.Live("TargetTexture")
  local target = TargetTexture()
  target:Generate(8, 8)
  t.eq(g_test.Live("TargetTexture"), before + 1, "made")
  target:destroy()
  target:destroy()
  t.eq(g_test.Live("TargetTexture"), before, "deleted")
  t.eq(target:Generate(8, 8), false, "a deleted target generates nothing")
  t.raises(function() target:Render({x = 0, y = 0}) end,
           "[LUA]Could not call function because self reference is a nullpointer.", "Render")
end)

t.done()
