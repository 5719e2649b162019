-- Text and CustomFont: TrueType lines and bitmap fonts, their methods,
-- their lifetime, and what they draw, read back from the screen target.
local t = require("support.luatest")

local WHITE, BLACK = "255,255,255,255", "0,0,0,255"
local FONT = "engine:default.ttf"

-- The pixels of the rectangle as one text, row by row.
local function region(x, y, w, h)
  local rows = {}
  for j = y, y + h - 1 do
    local row = {}
    for i = x, x + w - 1 do row[#row + 1] = t.pixel(i, j) end
    rows[#rows + 1] = table.concat(row, " ")
  end
  return table.concat(rows, "\n")
end

-- How many pixels of the rectangle have the colour.
local function count(x, y, w, h, colour)
  local n = 0
  for j = y, y + h - 1 do
    for i = x, x + w - 1 do
      if t.pixel(i, j) == colour then n = n + 1 end
    end
  end
  return n
end

-- Draws on a ground of the colour (r, g, b) over the area the tests use.
local function drawOn(r, g, b, body)
  t.draw(function()
    g_render.DrawSquareColor({x = 0, y = 10, w = 100, h = 50}, r, g, b)
    body()
  end)
end

local function size(p)
  return string.format("%g,%g", p.x, p.y)
end

t.case("the classes hold their methods", function()
  t.eq(t.functions(Text), t.sorted([[Close SetText SetColor SetStyle SetAlpha GetText GetHeight GetWidth SetScaleX
    SetScaleY RemakeTexture IsWorking SetRotation Render SetAliasign SetFont]]), "Text")
  t.eq(t.functions(CustomFont), "GetSizes Render RenderCentered SetSprite", "CustomFont")
end)

t.case("Text(text) is a grey line of the default font", function()
  local text = Text("Hi")
  t.eq(text.type, "class Text", "type")
  t.truthy(text:IsWorking(), "working")
  t.eq(text:GetText(), "Hi", "text")
  t.truthy(text:GetWidth() > 0 and text:GetHeight() > 0, "a rendered size")
  local width = text:GetWidth()
  text:SetScaleX(2)
  text:SetScaleY(3)
  t.eq(text:GetWidth(), 2 * width, "scaled width")
  t.eq(text.data.anything, nil, "no fields")
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 40, 20, "100,100,100,255") > 0, "grey pixels drawn")
end)

t.case("a white line draws inside its box, at its truncated position", function()
  local text = Text("IH", 12, {r = 255, g = 255, b = 255})
  local w, h = math.ceil(text:GetWidth()), math.ceil(text:GetHeight())
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  local inside = count(20, 20, w, h, WHITE)
  t.truthy(inside > 4, "white pixels in the box: " .. inside)
  local all = count(10, 12, w + 20, h + 16, WHITE)
  t.eq(all, inside, "nothing outside the box")
  local straight = region(18, 18, w + 4, h + 4)
  drawOn(0, 0, 0, function() text:Render({x = 20.9, y = 20.7}) end)
  t.eq(region(18, 18, w + 4, h + 4), straight, "the same pixels at a position with fractions")
  drawOn(0, 0, 0, function() text:Render({x = 30, y = 25}) end)
  t.eq(count(30, 25, w, h, WHITE), inside, "moved with its position")
end)

t.case("the colour reader fills channels; a nil colour is black", function()
  local red = Text("IH", 12, {r = 255})
  drawOn(0, 0, 0, function() red:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 30, 20, "255,0,0,255") > 4, "red")
  g_test.Mark()
  local black = Text("IH", 12, nil)
  t.eq(t.logged("[LuaBase][Warning]Argument 4 is nil on"), 1, "nil warning\n" .. t.log())
  drawOn(255, 255, 255, function() black:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 30, 20, BLACK) > 4, "black, not grey")
  t.eq(count(20, 20, 30, 20, "100,100,100,255"), 0, "no grey")
end)

t.case("Close stops a text until a font opens again", function()
  local text = Text("IH", 12, {r = 255, g = 255, b = 255})
  text:Close()
  t.eq(text:IsWorking(), false, "closed")
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.eq(count(20, 20, 30, 20, WHITE), 0, "nothing drawn")
  text:SetFont(FONT)
  t.truthy(text:IsWorking(), "working again")
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 30, 20, WHITE) > 4, "drawn again")
  local empty = Text("", 12)
  empty:Close()
  t.truthy(empty:IsWorking(), "an empty text has no texture to close")
end)

t.case("a colour given while no font is open is dropped", function()
  local text = Text("IH", 12, {r = 255, g = 255, b = 255})
  g_test.Mark()
  text:SetFont("no such font.ttf")
  t.eq(text:IsWorking(), false, "not working")
  t.eq(t.logged("[Text::InternalSetFont] Cannot load font [no such font.ttf] because "), 1, "the font line\n" .. t.log())
  text:SetColor({r = 255})
  text:SetFont(FONT)
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 30, 20, WHITE) > 4, "still white")
  t.eq(count(20, 20, 30, 20, "255,0,0,255"), 0, "never red")
  text:SetColor({g = 255})
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.truthy(count(20, 20, 30, 20, "0,255,0,255") > 4, "green once working")
end)

t.case("SetStyle and SetAliasign take numbers, with the reader's lines", function()
  local text = Text("IH", 12, {r = 255, g = 255, b = 255})
  drawOn(255, 0, 0, function() text:Render({x = 20, y = 20}) end)
  local solid = region(20, 20, 20, 16)
  local function blended()
    return 20 * 16 - count(20, 20, 20, 16, WHITE) - count(20, 20, 20, 16, "255,0,0,255")
  end
  t.eq(blended(), 0, "a solid line has no shades")
  g_test.Mark()
  text:SetStyle(1)
  t.eq(t.logged("[LuaBase][Warning][SetStyle->enum TextStyle]Undefined type. Returning as number."), 1,
       "style line\n" .. t.log())
  t.eq(t.logged("At "), 1, "position line\n" .. t.log())
  drawOn(255, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.eq(region(20, 20, 20, 16), solid, "the style waits for a new texture")
  text:RemakeTexture()
  drawOn(255, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.truthy(blended() > 0, "a shaded line has shades")
  local shaded = region(20, 20, 20, 16)
  g_test.Mark()
  text:SetStyle(7)
  text:RemakeTexture()
  t.eq(t.logged("[Text:RemakeTexture] Surface not loaded"), 1, "an unknown style renders nothing\n" .. t.log())
  drawOn(255, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.eq(region(20, 20, 20, 16), shaded, "and keeps the texture")
  g_test.Mark()
  text:SetAliasign(2)
  t.eq(t.logged("[LuaBase][Warning][SetAliasign->class TextureLoadMethod]Undefined type. Returning as number."), 1,
       "load method line\n" .. t.log())
  g_test.Mark()
  text:SetStyle(nil)
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "nil style warning\n" .. t.log())
  t.eq(t.logged("At "), 0, "without a position line\n" .. t.log())
end)

t.case("SetText, alpha and an empty line", function()
  local text = Text("I", 12, {r = 255, g = 255, b = 255})
  local narrow = text:GetWidth()
  text:SetText("IIII")
  t.eq(text:GetText(), "IIII", "text")
  t.truthy(text:GetWidth() > narrow, "wider")
  text:SetAlpha(0)
  drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
  t.eq(count(20, 20, 30, 20, WHITE), 0, "alpha 0 draws nothing visible")
  text:SetText("")
  t.eq(text:GetWidth(), 0, "an empty line has no width")
  g_test.Mark()
  local none = Text()
  t.eq(none:GetText(), "", "Text() is empty")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "with the missing-argument warning\n" .. t.log())
end)

t.case("a line wider or taller than 4096 pixels is drawn whole", function()
  -- Each line is drawn so that a part far from its start lands on the
  -- screen: the wide line's right end at x = 100, the tall letter's middle
  -- at (80, 72).
  local GREY = "100,100,100,255"
  local cases = {
    {"500 letters at the default size", function() return Text(string.rep("W", 500)) end, GREY,
     function(w, h) return 100 - w, 30 end, {70, 30, 30, 14}, {101, 30, 30, 14}},
    {"one letter at size 3600", function() return Text("I", 3600, {r = 255, g = 255, b = 255}) end, WHITE,
     function(w, h) return 80 - w / 2, 72 - h / 2 end, {79, 71, 3, 3}, {0, 0, 0, 0}},
  }
  for _, c in ipairs(cases) do
    g_test.Mark()
    local text = c[2]()
    local w, h = text:GetWidth(), text:GetHeight()
    t.truthy(w > 4096 or h > 4096, c[1] .. ": larger than 4096 pixels, " .. w .. " x " .. h)
    t.eq(t.log(), "", c[1] .. ": nothing logged")
    local x, y = c[4](w, h)
    t.draw(function()
      g_render.DrawSquareColor({x = 0, y = 0, w = 160, h = 144}, 0, 0, 0)
      text:Render({x = x, y = y})
    end)
    local ink, clear = c[5], c[6]
    t.truthy(count(ink[1], ink[2], ink[3], ink[4], c[3]) > 0, c[1] .. ": its far part is drawn")
    t.eq(count(clear[1], clear[2], clear[3], clear[4], BLACK), clear[3] * clear[4], c[1] .. ": nothing past its end")
  end
end)

t.case("a line larger than the driver's textures is not rendered, with one line saying so", function()
  -- Past 32768 pixels, more than drivers hold. Lines are drawn byte by
  -- byte, as Latin-1: two bytes of UTF-8 are two letters wide, and
  -- measured as such.
  for _, make in ipairs({function() return Text(string.rep("W", 1000), 100) end,
                         function() return Text("W", 40000) end,
                         function() return Text(string.rep("\195\169", 2000), 24) end}) do
    g_test.Mark()
    local text = make()
    t.eq(t.logged("is larger than can be drawn; it is not drawn"), 1, "the warning\n" .. t.log())
    t.eq(text:GetWidth() .. "," .. text:GetHeight(), "0,0", "nothing rendered")
    drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
    t.eq(count(20, 20, 60, 30, BLACK), 60 * 30, "nothing drawn")
    t.eq(t.logged("is larger than can be drawn"), 1, "drawing does not try again\n" .. t.log())
  end
  local text = Text(string.rep("W", 1000), 100)
  text:SetText("Hi")
  t.truthy(text:GetWidth() > 0, "a line that fits renders again")
end)

t.case("a line too long for the font library is refused before it reaches it", function()
  -- Megabytes of text overflowed the font library's stack and ended the
  -- program; pcall could not help.
  local long = string.rep("W", 16 * 1024 * 1024)
  for _, make in ipairs({function() return Text(long, 12) end,
                         function() local text = Text("Hi", 12); text:SetText(long); return text end}) do
    g_test.Mark()
    local text = make()
    t.eq(t.logged("A line of 16777216 bytes is longer than can be drawn; it is not drawn"), 1, "the warning\n" .. t.log())
    t.eq(text:GetWidth() .. "," .. text:GetHeight(), "0,0", "nothing rendered")
    t.eq(#text:GetText(), #long, "the text is kept")
    drawOn(0, 0, 0, function() text:Render({x = 20, y = 20}) end)
    t.eq(count(20, 20, 60, 30, BLACK), 60 * 30, "nothing drawn")
    t.eq(t.logged("can be drawn"), 1, "drawing does not try again\n" .. t.log())
    text:SetText("Hi")
    t.truthy(text:GetWidth() > 0, "a line that fits renders again")
  end
  -- Up to the limit a line is measured as before.
  g_test.Mark()
  Text(string.rep("W", 65536), 12)
  t.eq(t.logged("is larger than can be drawn"), 1, "measured\n" .. t.log())
  Text(string.rep("W", 65537), 12)
  t.eq(t.logged("is longer than can be drawn"), 1, "refused\n" .. t.log())
end)

t.case("scripts never delete texts and fonts: destroy only lowers their count", function()
  for _, make in ipairs({{"Text", function() return Text("x") end, function(o) return o:GetText() end, "x"},
                         {"CustomFont", function() return CustomFont("kestrun:letras.kelpt") end,
                          function(o) return o:GetSizes("A").y end, 5}}) do
    t.collect()
    local before = g_test.Live(make[1])
    local object = make[2]()
    t.eq(g_test.Live(make[1]), before + 1, make[1] .. " made")
    object:destroy()
    object:destroy()
    t.collect()
    t.eq(g_test.Live(make[1]), before, make[1] .. " counted no more")
    t.eq(make[3](object), make[4], make[1] .. " still works after two destroys")
    -- Made and dropped again and again, they do not pile up: once no script
    -- reaches one, Lua collects it and it goes.
    for i = 1, 50 do make[2]():destroy() end
    object = nil
    t.collect()
    t.eq(g_test.Live(make[1]), before, make[1] .. " none left counted")
  end
end)

-- Dropped texts are collected at the pace of the pictures they hold,
-- whichever call made the picture: texts made empty and given a large line
-- afterwards hold no more, while nothing reaches them, than texts made
-- with that line (had only the constructor told the collector, all forty
-- would be held).
t.case("dropped texts hold no more pictures when a method made them than when the constructor did", function()
  local SIZE = 400
  local makers = {
    {"the constructor", function() return Text("WW", SIZE) end},
    {"SetText", function()
      local text = Text("", SIZE)
      text:SetText("WW")
      return text
    end},
    {"SetFont", function()
      local text = Text("", SIZE)
      text:SetFont("no such font.ttf")
      text:SetText("WW")
      text:SetFont(FONT)
      return text
    end},
  }
  -- The most megabytes of pictures that texts no script reaches held at once.
  local function mostHeld(make)
    t.collect()
    local before, most, picture = g_test.Live("Text"), 0, 0
    for i = 1, 40 do
      local text = make()
      picture = 4 * text:GetWidth() * text:GetHeight() / 2 ^ 20
      text = nil
      most = math.max(most, (g_test.Live("Text") - before) * picture)
    end
    return most, picture
  end
  local made, picture = mostHeld(makers[1][2])
  t.truthy(picture > 1, "a picture of " .. picture .. " MB")
  for i = 2, #makers do
    local held = mostHeld(makers[i][2])
    -- One picture of slack: the collector's cycles need not fall alike.
    t.truthy(held <= made + picture, string.format("made by %s: at most %.1f MB held, %.1f MB by the constructor's",
                                                   makers[i][1], held, made))
  end
end)

t.case("a bitmap font measures and draws its glyphs", function()
  local font = CustomFont("kestrun:letras.kelpt")
  t.eq(font.type, "class CustomFont", "type")
  t.eq(font.data.loaded, true, "loaded")
  local one = font:GetSizes("A")
  local two = font:GetSizes("AA")
  t.eq(one.y, 5, "glyph height")
  t.eq(two.x, 2 * one.x, "two glyphs take twice the width")
  local sizes
  drawOn(0, 0, 0, function() sizes = font:Render("A", {x = 20, y = 20}) end)
  t.eq(size(sizes), size(one), "Render answers the size")
  t.eq(count(18, 18, 10, 10, WHITE), 0, "no sprite yet: nothing visible")
  font:SetSprite(Sprite("kestrun:letras.png"))
  drawOn(0, 0, 0, function() sizes = font:Render("A", {x = 20.9, y = 20}) end)
  -- "A": .#. / #.# / ### / #.# / #.#
  t.eq(region(20, 20, 3, 3), table.concat({BLACK, WHITE, BLACK}, " ") .. "\n" .. table.concat({WHITE, BLACK, WHITE}, " ")
       .. "\n" .. table.concat({WHITE, WHITE, WHITE}, " "), "the glyph")
  t.eq(count(16, 16, 12, 12, WHITE), 10, "ten pixels of ink")
  drawOn(0, 0, 0, function() font:Render("A", {x = 20, y = 20}, 128) end)
  t.near(g_test.Pixel(21, 20).r, 128, 2, "half alpha")
  g_test.Mark()
  font:SetSprite(nil)
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "nil sprite warning\n" .. t.log())
  drawOn(0, 0, 0, function() font:Render("A", {x = 20, y = 20}) end)
  t.eq(count(16, 16, 12, 12, WHITE), 0, "a default sprite draws nothing")
end)

t.case("RenderCentered moves the line by half its size", function()
  local font = CustomFont("kestrun:letras.kelpt")
  font:SetSprite(Sprite("kestrun:letras.png"))
  local s = font:GetSizes("AA")
  -- Moved in fractions, then truncated.
  local left, up = math.floor(40 - s.x / 2), math.floor(30 - s.y / 2)
  local cases = {
    {{}, left, 30, "centred across by default"},
    {{255, 0}, 40, 30, "style 0 does not move"},
    {{255, 1}, left, 30, "style 1 across"},
    {{255, 2}, 40, up, "style 2 up"},
    {{255, 3}, left, up, "style 3 both"},
  }
  for _, c in ipairs(cases) do
    local answer
    drawOn(0, 0, 0, function()
      answer = font:RenderCentered("AA", {x = 40, y = 30}, unpack(c[1], 1, table.maxn(c[1])))
    end)
    t.eq(size(answer), size(s), c[4] .. ": size")
    -- The top of the first "A" is its middle pixel.
    t.eq(t.pixel(c[2] + 1, c[3]), WHITE, c[4] .. ": first glyph's top")
    t.eq(t.pixel(c[2], c[3]), BLACK, c[4] .. ": beside it")
  end
end)

t.case("a font whose file is missing draws nothing until told it is loaded", function()
  g_test.Mark()
  local font = CustomFont("no such font.kelpt")
  t.eq(t.logged("[CustomFont::CustomFont] Cannot load [no such font.kelpt]"), 1, "the line\n" .. t.log())
  t.eq(font.data.loaded, false, "not loaded")
  t.eq(size(font:GetSizes("x")), "0,0", "no size")
  t.eq(size(font:Render("x", {x = 0, y = 0})), "0,0", "Render draws nothing")
  font.data.loaded = true
  t.eq(size(font:GetSizes("abc")), "18,0", "every character without glyph")
  g_test.Mark()
  font:Render("qqz", {x = 0, y = 0})
  font:Render("zq", {x = 0, y = 0})
  t.eq(t.logged("Unknow character ASCII number 113 in the string [qqz]"), 1, "q once\n" .. t.log())
  t.eq(t.logged("Unknow character ASCII number 122"), 1, "z once\n" .. t.log())
  g_test.Mark()
  local none = CustomFont()
  t.eq(none.data.loaded, false, "CustomFont() reads nothing")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "with the missing-argument warning\n" .. t.log())
end)

t.done()
