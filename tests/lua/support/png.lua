-- Writes small RGBA pictures as PNG files, for tests that load images they
-- made themselves. The image data goes into stored (uncompressed) deflate
-- blocks; checksums are computed with plain arithmetic (Lua 5.1 has no bit
-- operators).
local png = {}

local function xor32(a, b)
  local result, bit = 0, 1
  for _ = 1, 32 do
    local x, y = a % 2, b % 2
    if x ~= y then result = result + bit end
    a, b, bit = (a - x) / 2, (b - y) / 2, bit * 2
  end
  return result
end

local crcTable = {}
for n = 0, 255 do
  local c = n
  for _ = 1, 8 do
    if c % 2 == 1 then
      c = xor32(0xEDB88320, (c - 1) / 2)
    else
      c = c / 2
    end
  end
  crcTable[n] = c
end

local function crc32(text)
  local c = 0xFFFFFFFF
  for i = 1, #text do
    local index = xor32(c % 256, text:byte(i))
    c = xor32(crcTable[index], math.floor(c / 256))
  end
  return xor32(c, 0xFFFFFFFF)
end

local function adler32(text)
  local a, b = 1, 0
  for i = 1, #text do
    a = (a + text:byte(i)) % 65521
    b = (b + a) % 65521
  end
  return b * 65536 + a
end

local function be32(n)
  return string.char(math.floor(n / 16777216) % 256, math.floor(n / 65536) % 256, math.floor(n / 256) % 256, n % 256)
end

local function le16(n)
  return string.char(n % 256, math.floor(n / 256) % 256)
end

local function chunk(kind, data)
  return be32(#data) .. kind .. data .. be32(crc32(kind .. data))
end

-- pixel(x, y) answers r, g, b, a (0 to 255) for each pixel, from the
-- top-left corner.
function png.write(path, width, height, pixel)
  local rows = {}
  for y = 0, height - 1 do
    local row = {string.char(0)}
    for x = 0, width - 1 do
      row[#row + 1] = string.char(pixel(x, y))
    end
    rows[#rows + 1] = table.concat(row)
  end
  local raw = table.concat(rows)
  local blocks, at = {}, 1
  repeat
    local piece = raw:sub(at, at + 65534)
    at = at + #piece
    local final = at > #raw and 1 or 0
    blocks[#blocks + 1] = string.char(final) .. le16(#piece) .. le16(65535 - #piece) .. piece
  until at > #raw
  local zlib = string.char(0x78, 0x01) .. table.concat(blocks) .. be32(adler32(raw))
  local header = be32(width) .. be32(height) .. string.char(8, 6, 0, 0, 0)
  local file = assert(io.open(path, "wb"))
  file:write("\137PNG\r\n\26\n", chunk("IHDR", header), chunk("IDAT", zlib), chunk("IEND", ""))
  file:close()
end

-- The screen target's logical picture (160 × 144) as it stands, for a
-- person to look at what a test saw.
function png.screen(path)
  png.write(path, 160, 144, function(x, y)
    local pixel = g_test.Pixel(x, y)
    return pixel.r, pixel.g, pixel.b, 255
  end)
end

-- An 8 × 8 picture of four 4 × 4 quarters: red (top-left), green
-- (top-right), blue (bottom-left) and white (bottom-right).
function png.quarters(path)
  png.write(path, 8, 8, function(x, y)
    if y < 4 then
      if x < 4 then return 255, 0, 0, 255 end
      return 0, 255, 0, 255
    end
    if x < 4 then return 0, 0, 255, 255 end
    return 255, 255, 255, 255
  end)
end

return png
