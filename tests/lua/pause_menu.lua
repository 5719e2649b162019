-- A level's pause menu as a player reads it, opened with real key events:
-- its entries are words, the one under the cursor marked with ">", the
-- others with ".".
local t = require("support.luatest")
local drive = require("support.drive")

local entries = {"options-resume", "options-controls", "options-sound", "title-screen", "options-quit"}

local font = CustomFont("kestrun:letras.kelpt")

local function same(a, b)
  return a.r == b.r and a.g == b.g and a.b == b.b
end

-- The glyph cell (3 x 5, as the menu font draws) at (x, y) as rows of "0"
-- (ink) and "." (the box's colour), as the font's pictures are written.
local function glyph(x, y, box)
  local rows = {}
  for dy = 0, 4 do
    local row = ""
    for dx = 0, 2 do
      row = row .. (same(g_test.Pixel(x + dx, y + dy), box) and "." or "0")
    end
    rows[#rows + 1] = row
  end
  return table.concat(rows, "/")
end

local marks = {["0../.0./..0/.0./0.."] = ">", [".../.../.../.../.0."] = "."}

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

t.case("the entry under the cursor is marked with \">\", the others with \".\"", function()
  for cursor = 1, #entries do
    g_test.Step(1)
    local box = g_test.Pixel(50, 30)
    for index = 1, #entries do
      local x, y = markerAt(index)
      local cell = glyph(x, y, box)
      t.eq(marks[cell] or cell, index == cursor and ">" or ".", "the mark before entry " .. index .. " with the cursor on " .. cursor)
    end
    drive.Hold("down")
  end
end)

t.done()
