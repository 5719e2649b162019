-- Sprite: every constructor form, the animation methods and the drawing of
-- a sprite, read back from the screen target.
local t = require("support.luatest")
local png = require("support.png")

-- "engine:hero.png" is 64 × 16. quad.png is 8 × 8 with red, green, blue and
-- white quarters (top-left, top-right, bottom-left, bottom-right).
local HERO = "engine:hero.png"
local QUAD = "quad.png"
png.quarters(QUAD)

local RED, GREEN, BLUE, WHITE, BLACK = "255,0,0,255", "0,255,0,255", "0,0,255,255", "255,255,255,255", "0,0,0,255"

local function point(p)
  return string.format("%g,%g", p.x, p.y)
end

-- The four quarters of an 8 × 8 drawing at (x, y), sampled at their
-- middles: top-left, top-right, bottom-left, bottom-right.
local function quarters(x, y)
  return {t.pixel(x + 2, y + 2), t.pixel(x + 6, y + 2), t.pixel(x + 2, y + 6), t.pixel(x + 6, y + 6)}
end

-- Draws the sprite at (20, 30) on a black ground.
local function drawAt2030(sprite, angle)
  t.draw(function()
    g_render.DrawSquareColor({x = 10, y = 20, w = 30, h = 30}, 0, 0, 0)
    if angle then sprite:Render({x = 20, y = 30}, angle) else sprite:Render({x = 20, y = 30}) end
  end)
end

t.case("the class holds its 35 methods", function()
  t.eq(t.functions(Sprite), t.sorted([[Open SetClip Render Update ResetAnimation SetFrame GetFrame GetWidth GetHeight
    GetFrameWidth SetStayLastFrame GetFrameHeight SetFrameCount GetFrameCount SetFrameTime GetFrameTime IsLoaded
    SetCenter GetCenter SetRepeatTimes GetRepeatTimes GetCurrentFrame IsAnimationOver SetScaleX SetScaleY SetScale
    GetScale ReBlend SetAlpha GetAlpha SetGrid GetGrid SetFlip GetFlip GetMe]]), "methods")
end)

t.case("Sprite() is a default sprite without a texture", function()
  local s = Sprite()
  local checks = {
    {s:IsLoaded(), false, "IsLoaded"}, {s:GetFrameCount(), 1, "GetFrameCount"},
    {s:GetRepeatTimes(), 1, "GetRepeatTimes"}, {s:GetFrameTime(), 0, "GetFrameTime"},
    {point(s:GetScale()), "1,1", "GetScale"}, {s:GetAlpha(), 255, "GetAlpha"}, {s:GetFlip(), 0, "GetFlip"},
    {point(s:GetFrame()), "0,0", "GetFrame"}, {point(s:GetCurrentFrame()), "0,0", "GetCurrentFrame"},
    {point(s:GetGrid()), "0,0", "GetGrid"}, {point(s:GetCenter()), "0,0", "GetCenter"},
    {s:IsAnimationOver(), false, "IsAnimationOver"}, {s:GetWidth(), 0, "GetWidth"},
  }
  for _, c in ipairs(checks) do t.eq(c[1], c[2], c[3]) end
  t.eq(s.type, "class Sprite", "type")
  t.eq(s.data.anything, nil, "no fields")
  s.data.anything = 5
  t.eq(s.data.anything, nil, "a write is dropped")
end)

t.case("Sprite(path) is the whole image as one frame", function()
  local s = Sprite(HERO)
  t.truthy(s:IsLoaded(), "loaded")
  local checks = {
    {s:GetWidth(), 64, "GetWidth"}, {s:GetHeight(), 16, "GetHeight"}, {s:GetFrameWidth(), 64, "GetFrameWidth"},
    {s:GetFrameHeight(), 16, "GetFrameHeight"}, {s:GetFrameCount(), 1, "GetFrameCount"},
    {point(s:GetGrid()), "64,16", "GetGrid"},
  }
  for _, c in ipairs(checks) do t.eq(c[1], c[2], c[3]) end
end)

t.case("Sprite(path, frames, time) cuts frames and ends after one pass", function()
  local s = Sprite(HERO, 4, 0.1)
  t.eq(point(s:GetGrid()), "16,16", "frame size")
  t.eq(s:GetFrameCount(), 4, "frames")
  t.eq(s:GetRepeatTimes(), 1, "repeat limit")
  t.eq(s:GetFrameWidth(), 16, "frame width")
  t.near(s:GetFrameTime(), 0.1, 1e-6, "frame time")
  for i = 1, 3 do
    s:Update(0.1)
    t.eq(point(s:GetFrame()), i .. ",0", "frame after update " .. i)
    t.eq(s:IsAnimationOver(), false, "not over after update " .. i)
  end
  s:Update(0.1)
  t.eq(point(s:GetFrame()), "0,0", "back to the first frame")
  t.truthy(s:IsAnimationOver(), "over after one pass")

  local stay = Sprite(HERO, 4, 0.1)
  stay:SetStayLastFrame(3)
  for _ = 1, 6 do stay:Update(0.1) end
  t.eq(point(stay:GetFrame()), "3,0", "held on the stay frame")
end)

t.case("Sprite(path, frames, time, repeats) ends at the last repeat", function()
  local s = Sprite(HERO, 4, 0.1, 3)
  t.eq(s:GetRepeatTimes(), 3, "repeat limit")
  for pass = 1, 3 do
    for _ = 1, 4 do
      t.eq(s:IsAnimationOver(), false, "not over during pass " .. pass)
      s:Update(0.1)
    end
  end
  t.truthy(s:IsAnimationOver(), "over after the third pass")
end)

t.case("a frame count of 0 counts as 1", function()
  for _, s in ipairs({Sprite(HERO, 0, 0.1), Sprite(HERO, 0, 0.1, 2)}) do
    t.truthy(s:IsLoaded(), "loaded")
    t.eq(s:GetFrameCount(), 1, "one frame")
    t.eq(s:GetFrameWidth(), 64, "the whole width")
    s:Update(0.1)
    t.eq(point(s:GetFrame()), "0,0", "an advance wraps to the only frame")
  end
end)

t.case("Sprite(path, replacer) loads the image; a nil replacer replaces nothing", function()
  local replaced = Sprite(QUAD, ColorReplacer())
  t.truthy(replaced:IsLoaded(), "loaded with an empty replacer")
  t.eq(replaced:GetFrameCount(), 1, "one frame")
  t.near(replaced:GetFrameTime(), 1.0, 1e-6, "frame time 1")
  g_test.Mark()
  local plain = Sprite(QUAD, nil)
  t.truthy(plain:IsLoaded(), "loaded with a nil replacer")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "the nil warning\n" .. t.log())
end)

t.case("forms that load nothing still give a sprite object", function()
  local cases = {
    {Sprite(HERO, 1, 2, 3, 4), "five arguments"},
    {Sprite("no such picture.png"), "a missing picture"},
    {Sprite("no such picture.png", 4, 0.1), "a missing sheet"},
    {Sprite("no such picture.png", 4, 0.1, 2), "a missing sheet with repeats"},
  }
  for _, c in ipairs(cases) do
    t.eq(c[1].type, "class Sprite", c[2])
    t.eq(c[1]:IsLoaded(), false, c[2] .. " is not loaded")
    t.eq(c[1]:GetWidth(), 0, c[2] .. " has no width")
  end
end)

t.case("an empty path or a folder's name loads nothing, like a missing picture", function()
  local paths = {"", ".", "lua", "engine"}
  for _, path in ipairs(paths) do
    local what = string.format("%q", path)
    g_test.Mark()
    local sprite = Sprite(path)
    t.eq(sprite:IsLoaded(), false, what .. " is not loaded")
    t.eq(t.logged("Cannot preload sprite"), 1, what .. ": the missing picture's line\n" .. t.log())
    t.eq(sprite:Open(path), false, what .. " does not open")
    t.eq(Sprite(path, 4, 0.1):IsLoaded(), false, what .. " as a sheet")
    t.eq(Sprite(path, ColorReplacer()):IsLoaded(), false, what .. " replaced")
    t.eq(AssetMannager():LoadSprite(path, ""), true, what .. " gives no texture")
  end
  -- A table where the path belongs reads as the empty text.
  t.eq(Sprite({}):IsLoaded(), false, "a table")
end)

t.case("GetMe gives the sprite's own table, and a new one counts its reference", function()
  local s = Sprite(HERO)
  t.eq(s:GetMe(), s, "the same table")
  t.collect()
  local before = g_test.Live("Sprite")
  local sprite = Sprite(HERO)
  t.eq(g_test.Live("Sprite"), before + 1, "made")
  -- Unbooked, as after the state's instances were cleared.
  for _, objects in pairs(__REFS) do
    if type(objects) == "table" then objects[sprite.id] = nil end
  end
  local other = sprite:GetMe()
  t.truthy(other ~= sprite, "a new table")
  t.eq(other.id, sprite.id, "for the same sprite")
  t.eq(other:GetWidth(), 64, "that reaches it")
  t.eq(other:GetMe(), other, "now booked")
  sprite:destroy()
  sprite = nil
  t.collect()
  t.eq(g_test.Live("Sprite"), before + 1, "alive while the new table is held")
  t.eq(other:GetWidth(), 64, "still reached")
  other = nil
  t.collect()
  t.eq(g_test.Live("Sprite"), before, "deleted once both tables are gone")
end)

t.case("GetMe answers nil while the running state has no table", function()
  local s = Sprite(HERO)
  local key, objects
  for k, v in pairs(__REFS) do
    if type(v) == "table" and v[s.id] == s then key, objects = k, v end
  end
  t.truthy(key, "the sprite is booked")
  __REFS[key] = nil
  g_test.Mark()
  local ok, me = pcall(function() return s:GetMe() end)
  __REFS[key] = objects
  t.truthy(ok, "no error")
  t.eq(me, nil, "nil")
  t.eq(t.logged("errrrr"), 1, "the line\n" .. t.log())
end)

t.case("SetFrame, SetGrid and Open", function()
  local s = Sprite(HERO, 4, 0.1)
  local frames = {
    {function() s:SetFrame(2, 1) end, "2,1"}, {function() s:SetFrame() end, "0,0"},
    {function() s:SetFrame(2) end, "2,0"}, {function() s:SetFrame(3, -1) end, "3,0"},
    {function() s:SetFrame(5) end, "0,0"},
  }
  for i, f in ipairs(frames) do
    f[1]()
    t.eq(point(s:GetFrame()), f[2], "SetFrame case " .. i)
  end
  s:SetGrid(32, 16)
  t.eq(point(s:GetGrid()), "32,16", "grid")
  t.eq(s:GetFrameCount(), 2, "frames of the new grid")

  local opened = Sprite(HERO, 4, 0.1)
  g_test.Mark()
  t.eq(opened:Open(QUAD), true, "Open of a picture")
  t.eq(t.logged("[Warning] Converting arguments might lose precision or data: enum TextureLoadMethodEnum and class TextureLoadMethod"),
       1, "the default's conversion line\n" .. t.log())
  t.eq(opened:GetFrameCount(), 4, "the frame count stays")
  t.eq(opened:GetWidth(), 8, "the new picture's width")
  t.eq(opened:GetFrameWidth(), 8, "the clip covers the new picture")
  g_test.Mark()
  t.eq(opened:Open("no such picture.png", 2), false, "Open of a missing picture")
  t.eq(t.logged("Converting arguments"), 0, "no conversion with a method\n" .. t.log())
end)

t.case("scale, alpha, flip, centre and repeat setters", function()
  local s = Sprite(HERO)
  s:SetScale({x = 2, y = 0.5})
  t.eq(point(s:GetScale()), "2,0.5", "scale")
  t.eq(s:GetWidth(), 128, "scaled width")
  t.eq(s:GetHeight(), 8, "scaled height")
  s:SetScaleX(1)
  s:SetScaleY(3)
  t.eq(point(s:GetScale()), "1,3", "single scales")
  local alphas = {{0, 0}, {128, 128}, {255, 255}, {300, 44}, {-1, 255}}
  for _, a in ipairs(alphas) do
    s:SetAlpha(a[1])
    t.eq(s:GetAlpha(), a[2], "alpha after SetAlpha(" .. a[1] .. ")")
  end
  g_test.Mark()
  s:SetAlpha(nil)
  t.eq(s:GetAlpha(), 255, "a nil alpha is all of it")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "nil warning\n" .. t.log())
  s:SetCenter({x = 4, y = 5})
  t.eq(point(s:GetCenter()), "4,5", "centre")
  s:SetRepeatTimes(6)
  t.eq(s:GetRepeatTimes(), 6, "repeats")
  s:SetFrameCount(2)
  t.eq(s:GetFrameCount(), 2, "frame count")
  s:SetFrameTime(0.5)
  t.eq(s:GetFrameTime(), 0.5, "frame time")
end)

t.case("what a script sets is what the sprite keeps and answers", function()
  -- Each case makes a sprite, sets it up and names what it then answers.
  local function sheet() return Sprite(HERO, 4, 1) end
  local function quad(scaleX)
    local s = Sprite(QUAD)
    s:SetScaleX(scaleX or 1)
    return s
  end
  local cases = {
    -- A clip stays until a frame advance or SetFrame recomputes it.
    {"a clip, then less than a frame's time", function()
      local s = sheet(); s:SetClip(0, 0, 5, 5); s:Update(0.01); return s:GetFrameWidth() end, 5},
    {"a clip, then a frame advance", function()
      local s = sheet(); s:SetClip(0, 0, 5, 5); s:Update(1); return s:GetFrameWidth() end, 16},
    {"a clip, then SetFrame", function()
      local s = sheet(); s:SetClip(0, 0, 5, 5); s:SetFrame(1); return s:GetFrameWidth() end, 16},
    {"a picture opened, then less than a frame's time", function()
      local s = Sprite(QUAD, 2, 1); s:Open(HERO, 1); s:Update(0.01); return s:GetFrameWidth() end, 64},
    -- A frame time that is not a number is not above 0: Update does
    -- nothing, not even the stay frame.
    {"a frame time that is not a number", function()
      local s = sheet(); s:SetStayLastFrame(2)
      for _ = 1, 4 do s:Update(1) end
      s:SetFrame(1); s:SetFrameTime(0 / 0); s:Update(1)
      return point(s:GetFrame()) end, "1,0"},
    -- The flip is stored as given, truncated; drawing uses its two bits.
    {"SetFlip(4)", function() local s = quad(); s:SetFlip(4); return s:GetFlip() end, 4},
    {"SetFlip(-1)", function() local s = quad(); s:SetFlip(-1); return s:GetFlip() end, -1},
    {"SetFlip(5)", function() local s = quad(); s:SetFlip(5); return s:GetFlip() end, 5},
    {"SetFlip(2.9)", function() local s = quad(); s:SetFlip(2.9); return s:GetFlip() end, 2},
    {"SetFlip(-2.5)", function() local s = quad(); s:SetFlip(-2.5); return s:GetFlip() end, -2},
    -- A cell is at most the scaled picture, and may be negative: frames =
    -- scaled width / cell width. A cell width of 0 keeps the count.
    {"SetGrid(-4, 4)", function()
      local s = quad(); s:SetGrid(-4, 4); return point(s:GetGrid()) .. " " .. s:GetFrameCount() end, "-4,4 -2"},
    {"SetGrid(3, -2)", function()
      local s = quad(); s:SetGrid(3, -2); return point(s:GetGrid()) .. " " .. s:GetFrameCount() end, "3,-2 2"},
    {"SetGrid(16, 16)", function()
      local s = quad(); s:SetGrid(16, 16); return point(s:GetGrid()) .. " " .. s:GetFrameCount() end, "8,8 1"},
    {"SetGrid(0, 4) after SetFrameCount(3)", function()
      local s = quad(); s:SetFrameCount(3); s:SetGrid(0, 4); return point(s:GetGrid()) .. " " .. s:GetFrameCount() end,
     "0,4 3"},
    {"SetGrid(4, 4) at x scale -1", function()
      local s = quad(-1); s:SetGrid(4, 4); return point(s:GetGrid()) .. " " .. s:GetFrameCount() end, "-8,4 1"},
  }
  for _, c in ipairs(cases) do t.eq(c[2](), c[3], c[1]) end
end)

t.case("a sprite draws at its position with its flip and rotation", function()
  local s = Sprite(QUAD)
  local cases = {
    {0, nil, {RED, GREEN, BLUE, WHITE}, "unflipped"},
    {1, nil, {GREEN, RED, WHITE, BLUE}, "mirrored left-right"},
    {2, nil, {BLUE, WHITE, RED, GREEN}, "upside down"},
    {3, nil, {WHITE, BLUE, GREEN, RED}, "both ways"},
    -- Only the two flip bits act.
    {4, nil, {RED, GREEN, BLUE, WHITE}, "flip 4: no flip bit"},
    {5, nil, {GREEN, RED, WHITE, BLUE}, "flip 5: mirrored left-right"},
    {-1, nil, {WHITE, BLUE, GREEN, RED}, "flip -1: both bits"},
    -- Positive angles turn clockwise on the y-down screen.
    {0, 90, {BLUE, RED, WHITE, GREEN}, "a quarter turn"},
    {1, 180, {BLUE, WHITE, RED, GREEN}, "mirrored and half a turn"},
  }
  for _, c in ipairs(cases) do
    s:SetFlip(c[1])
    drawAt2030(s, c[2])
    local got = quarters(20, 30)
    for i = 1, 4 do t.eq(got[i], c[3][i], c[4] .. ", quarter " .. i) end
    t.eq(t.pixel(19, 29), BLACK, c[4] .. ": nothing above-left")
    t.eq(t.pixel(28, 38), BLACK, c[4] .. ": nothing below-right")
  end
end)

t.case("a sprite draws its frame, tinted and faded", function()
  local s = Sprite(QUAD)
  s:SetClip(4, 4, 4, 4)
  drawAt2030(s)
  t.eq(t.pixel(21, 31), WHITE, "the clipped quarter at the position")
  t.eq(t.pixel(25, 31), BLACK, "nothing past the clip")
  s:SetClip(0, 0, 8, 8)
  local tints = {{{255, 0, 0}, "255,0,0,255"}, {{0, 255, 0}, "0,0,255,255"}, {{0, 0, 255}, "0,255,0,255"}}
  for _, tint in ipairs(tints) do
    s:ReBlend(tint[1][1], tint[1][2], tint[1][3])
    drawAt2030(s)
    t.eq(quarters(20, 30)[4], tint[2], "white tinted by ReBlend(" .. table.concat(tint[1], ",") .. ")")
  end
  s:ReBlend(255, 255, 255)
  s:SetAlpha(0)
  drawAt2030(s)
  t.eq(quarters(20, 30)[4], BLACK, "alpha 0 leaves the ground")
  s:SetAlpha(128)
  drawAt2030(s)
  local half = g_test.Pixel(26, 36)
  t.near(half.r, 128, 2, "half alpha over black")
  g_test.Mark()
  s:SetAlpha(255)
  drawAt2030(s, nil)
  t.eq(t.logged("[LuaBase][Warning]Argument"), 0, "a left-out angle takes its default\n" .. t.log())
  t.draw(function() s:Render({x = 20, y = 30}, nil) end)
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "an explicit nil angle is read\n" .. t.log())
end)

t.case("an animated sprite draws the frame it is on", function()
  local s = Sprite(QUAD, 2, 1)
  t.eq(point(s:GetGrid()), "4,8", "two frames of 4 × 8")
  drawAt2030(s)
  t.eq(t.pixel(21, 31), RED, "first frame: the left half")
  t.eq(t.pixel(25, 31), BLACK, "one frame wide")
  s:Update(1)
  drawAt2030(s)
  t.eq(t.pixel(21, 31), GREEN, "second frame: the right half")
  t.eq(t.pixel(21, 35), WHITE, "its lower part")
end)

t.done()
