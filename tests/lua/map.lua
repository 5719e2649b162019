-- g_map in the real program, on the demo level's map (40 x 9 tiles, two
-- layers): finding, reading and changing cells (a change shows in the next
-- frame), camera blocks, the background scroll, and nothing without a level.
local t = require("support.luatest")
local scene = require("support.scene")

local WIDTH, HEIGHT, LAYERS = 40, 9, 2
local ALL_TILES = {}
for tile = 0, 40 do ALL_TILES[#ALL_TILES + 1] = tile end

g_test.Step(2)

local function cells(list)
  local parts = {}
  for _, c in ipairs(list) do parts[#parts + 1] = c.x .. "," .. c.y .. "," .. c.z end
  return table.concat(parts, " ")
end

t.case("without a level every function answers its neutral value", function()
  g_test.Mark()
  t.eq(#g_map.SeekTile(0), 0, "SeekTile")
  t.eq(#g_map.SeekTiles({0, 1}), 0, "SeekTiles")
  local info = g_map.GetTileInfo({x = 0, y = 0, z = 0})
  t.eq(info.x .. "," .. info.y, "0,0", "GetTileInfo")
  t.eq(g_map.SetTile({x = 0, y = 0, z = 0}, 1), false, "SetTile")
  t.eq(g_map.GetBackgroundY(), 0, "GetBackgroundY")
  t.eq(g_map.SetCameraBlock({x = 0, y = 0}), false, "SetCameraBlock")
  t.eq(g_map.DeleteCameraBlock({x = 0, y = 0}), false, "DeleteCameraBlock")
  g_map.ShowCylinder(true); g_map.SetParallaxMulX(1); g_map.SetCylinderOffset({x = 1, y = 2})
  g_map.SetCylinderZ(1); g_map.SetCylinderY(1); g_map.SetCylinderX(1); g_map.SetCylinderHeight(2)
  g_map.SetParallaxMulY(1); g_map.SetParallaxYOffset(1); g_map.SetBackgroundY(3); g_map.SetBackgroundYSpeed(1)
  t.eq(g_map.GetBackgroundY(), 0, "still 0")
  t.eq(#g_test.Lines(), 0, "nothing logged\n" .. t.log())
  t.eq(type(g_level.SetTile), "nil", "SetTile is g_map's, not g_level's")
end)

t.eq(scene.Level(), 0, "the demo level runs")

t.case("SeekTile finds cells by tile, layer by layer, row by row", function()
  local empty = g_map.SeekTile(0)
  local count = 0
  for z = 0, LAYERS - 1 do
    for y = 0, HEIGHT - 1 do
      for x = 0, WIDTH - 1 do
        if g_map.GetTileInfo({x = x, y = y, z = z}).x == 0 then count = count + 1 end
      end
    end
  end
  t.eq(#empty, count, "every empty cell")
  for i = 2, #empty do
    local a, b = empty[i - 1], empty[i]
    t.truthy(a.z < b.z or (a.z == b.z and (a.y < b.y or (a.y == b.y and a.x < b.x))), "in order at " .. i)
  end
  t.eq(cells(g_map.SeekTile(6)), "9,4,0 10,4,0 11,4,0 24,1,1 25,1,1", "the ledge tiles")
end)

t.case("SeekTiles scans from x, y up to the column and row w, h", function()
  t.eq(#g_map.SeekTiles(ALL_TILES), WIDTH * HEIGHT * LAYERS, "no area: the whole map")
  t.eq(cells(g_map.SeekTiles(ALL_TILES, {x = 2, y = 3, w = 5, h = 4})), "2,3,0 3,3,0 4,3,0 2,3,1 3,3,1 4,3,1",
       "columns 2 to 4 of row 3")
  t.eq(#g_map.SeekTiles(ALL_TILES, {x = 4, y = 0, w = 2, h = -1}), 0, "a stop before the start")
  t.eq(cells(g_map.SeekTiles({6, 6, 3}, {x = 0, y = 4, w = -1, h = 5})), "9,4,0 10,4,0 11,4,0",
       "repeats in the list count once")
  g_test.Mark()
  t.eq(#g_map.SeekTiles({}), 0, "an empty list finds nothing")
  t.eq(#g_map.SeekTiles(), 0, "no list reads as an empty one")
  t.eq(t.logged("Too few arguments"), 0, "the area is optional\n" .. t.log())
  t.eq(t.logged("is nil on SeekTiles"), 1, "the list's nil warning\n" .. t.log())
end)

t.case("cells outside the map are not read, with the coordinate warning", function()
  g_test.Mark()
  local info = g_map.GetTileInfo({x = WIDTH, y = 0, z = 0})
  t.eq(info.x .. "," .. info.y, "0,0", "outside")
  t.eq(t.logged("[Warning] Acessing coordinate 1 wich has size of 40 and requested position 40"), 1, t.log())
  g_test.Mark()
  g_map.GetTileInfo({x = 0, y = 0, z = 5})
  t.eq(t.logged("Acessing coordinate 3 wich has size of 2 and requested position 5"), 1, t.log())
  g_test.Mark()
  local found = g_map.SeekTiles({1}, {x = 35, y = 7, w = 1000000000, h = 12})
  t.eq(cells(found), "39,7,0 35,8,0 36,8,0 37,8,0 38,8,0 39,8,0", "the part inside")
  t.eq(t.logged("Acessing coordinate 1 wich has size of 40 and requested position 40"), 1, t.log())
  t.eq(t.logged("Acessing coordinate 2 wich has size of 9 and requested position 9"), 1, t.log())
end)

t.case("SetTile changes a cell inside the map only", function()
  local cell = {x = 3, y = 1, z = 1}
  t.eq(g_map.SetTile(cell, 7, 90, 1), true, "inside")
  local info = g_map.GetTileInfo(cell)
  t.eq(info.x .. "," .. info.y, "7,90", "tile and angle")
  t.eq(g_map.SetTile(cell, 65536 + 5), true, "a tile number keeps its low 16 bits")
  info = g_map.GetTileInfo(cell)
  t.eq(info.x .. "," .. info.y, "5,0", "angle and flip default to 0")
  g_map.SetTile(cell, 0, -65536)
  t.eq(g_map.GetTileInfo(cell).y, 4294901760, "the value reads as an unsigned number")
  g_map.SetTile(cell, 0)
  g_test.Mark()
  for _, outside in ipairs({{x = WIDTH, y = 0, z = 0}, {x = -1, y = 0, z = 0}, {x = 0, y = HEIGHT, z = 0},
                            {x = 0, y = 0, z = LAYERS}, {x = 0, y = -1, z = 0}}) do
    t.eq(g_map.SetTile(outside, 1), false, "outside at " .. outside.x .. "," .. outside.y .. "," .. outside.z)
  end
  t.eq(#g_test.Lines(), 0, "without a warning\n" .. t.log())
end)

-- The pixels of the cell (x, y) on the screen of the last frame, as text.
local function cellPixels(x, y)
  local camera = g_camera.GetPosition()
  local parts = {}
  for dy = 1, 15, 2 do
    for dx = 1, 15, 2 do
      parts[#parts + 1] = t.pixel(x * 16 + dx - camera.x, y * 16 + dy - camera.y)
    end
  end
  return table.concat(parts, " ")
end

-- The first column from `from` on whose cell in `row` holds the tile on
-- layer 0 and nothing on layer 1.
local function columnWith(from, row, tile)
  for x = from, WIDTH - 1 do
    if g_map.GetTileInfo({x = x, y = row, z = 0}).x == tile and g_map.GetTileInfo({x = x, y = row, z = 1}).x == 0 then
      return x
    end
  end
  error("no cell of tile " .. tile .. " in row " .. row)
end

t.case("a changed tile is drawn from the next frame, turned and mirrored", function()
  g_test.Step(1)
  local left = math.floor(g_camera.GetPosition().x / 16) + 1
  -- Four empty cells of row 1 in view, clear of the pistons below 4 to 5
  -- and 11.
  local first = left + 1
  while (first <= 5 and first + 3 >= 4) or (first <= 11 and first + 3 >= 11) do first = first + 1 end
  local row = 1
  local earth = cellPixels(columnWith(left, 7, 1), 7)
  local empty = cellPixels(first, row)
  t.truthy(empty ~= earth, "the empty cell shows the background")
  g_map.SetTile({x = first, y = row, z = 0}, 1)
  g_test.Step(1)
  t.eq(cellPixels(first, row), earth, "earth now")
  -- Ground upside down, half a turn of the mirrored ground, and an angle
  -- near that: all one picture; the plain ground differs.
  g_map.SetTile({x = first, y = row, z = 0}, 2, 0, 2)
  g_map.SetTile({x = first + 1, y = row, z = 0}, 2, 180, 1)
  g_map.SetTile({x = first + 2, y = row, z = 0}, 2, 170, 1)
  g_map.SetTile({x = first + 3, y = row, z = 0}, 2)
  g_test.Step(1)
  local upsideDown = cellPixels(first, row)
  t.eq(cellPixels(first + 1, row), upsideDown, "half a turn of the mirrored ground")
  t.eq(cellPixels(first + 2, row), upsideDown, "to the nearest quarter turn")
  t.truthy(cellPixels(first + 3, row) ~= upsideDown, "the plain ground is another picture")
  for x = first, first + 3 do g_map.SetTile({x = x, y = row, z = 0}, 0) end
  g_test.Step(1)
  t.eq(cellPixels(first, row), empty, "empty again")
end)

t.case("camera blocks and the background scroll", function()
  t.eq(g_map.SetCameraBlock({x = 32, y = 48}), false, "SetCameraBlock answers false")
  t.eq(g_map.SetCameraBlock({x = 32, y = 48}), false, "twice")
  t.eq(g_map.DeleteCameraBlock({x = 32, y = 48}), false, "DeleteCameraBlock answers false")
  g_map.SetBackgroundY(12.9)
  t.eq(g_map.GetBackgroundY(), 12, "12.9")
  g_map.SetBackgroundY(-3.5)
  t.eq(g_map.GetBackgroundY(), -3, "-3.5")
  g_map.SetBackgroundY(0)
end)

t.case("the table holds its eighteen functions", function()
  t.eq(t.functions(g_map), t.sorted([[SeekTile GetTileInfo ShowCylinder SetParallaxMulX SetCylinderOffset
    SetCylinderZ SetCylinderY SetCylinderX SetCylinderHeight SetParallaxMulY SetParallaxYOffset SetBackgroundY
    SetBackgroundYSpeed GetBackgroundY SeekTiles SetCameraBlock DeleteCameraBlock SetTile]]), "g_map")
end)

g_level.Close()
g_test.Step(3)
t.done()
