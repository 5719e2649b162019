-- A level's pause menu as a player reads it, opened with real key events:
-- its entries are words, the one under the cursor marked with ">", the
-- others with nothing at all before them.
local t = require("support.luatest")
local drive = require("support.drive")

local entries = {"options-resume", "options-controls", "options-sound", "title-screen", "options-quit"}

local font = CustomFont("kestrun:letras.kelpt")

local function same(a, b)
  return a.r == b.r and a.g == b.g and a.b == b.b
end

-- Whether the glyph cell (3 x 5, as the menu font draws) at (x, y) holds
-- anything but the box's colour.
local function inked(x, y, box)
  for dy = 0, 4 do
    for dx = 0, 2 do
      if not same(g_test.Pixel(x + dx, y + dy), box) then return true end
    end
  end
  return false
end

-- Where the entry's marker stands: the menu centres each line by its text
-- followed by ". ", with room for the marker.
local function markerAt(index)
  local w = font:GetSizes(g_engine.tr(entries[index]) .. ". ").x
  return math.floor(80 - (w + 10) / 2), 59 + 10 * (index - 1)
end

drive.OpenSaveMenu()
assert(drive.StartLevel(0, 1), "the level's hero")
drive.Pause()

t.case("each entry is a word or two, without stray marks", function()
  for _, key in ipairs(entries) do
    local text = g_engine.tr(key)
    t.truthy(string.find(text, "^%l[%l ]*%l$"), key .. " reads " .. text)
  end
end)

t.case("only the entry under the cursor has a marker before it", function()
  for cursor = 1, #entries do
    g_test.Step(1)
    local box = g_test.Pixel(50, 30)
    for index = 1, #entries do
      local x, y = markerAt(index)
      t.eq(inked(x, y, box), index == cursor, "a mark before entry " .. index .. " with the cursor on " .. cursor)
    end
    drive.Hold("down")
  end
end)

t.done()
