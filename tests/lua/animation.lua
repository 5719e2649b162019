-- Animation: the frame clock over a sheet's row, its fields, and drawing
-- a cell of a sprite, read back from the screen target.
local t = require("support.luatest")
local png = require("support.png")

-- An 8 × 8 sheet of 4 × 4 cells: red, green (row 0), blue, white (row 1).
local QUAD = "anim quad.png"
png.quarters(QUAD)
local RED, GREEN, BLUE, WHITE, BLACK = "255,0,0,255", "0,255,0,255", "0,0,255,255", "255,255,255,255", "0,0,0,255"

local function fields(a)
  local d = a.data
  return string.format("CanRepeat=%s Loops=%d sprX=%d sprY=%d sprW=%d sprH=%d MaxFrames=%d LastFrame=%d SprDelay=%g SprMaxDelay=%g",
                       tostring(d.CanRepeat), d.Loops, d.sprX, d.sprY, d.sprW, d.sprH, d.MaxFrames, d.LastFrame,
                       d.SprDelay, d.SprMaxDelay)
end

local DEFAULT = "CanRepeat=true Loops=0 sprX=0 sprY=0 sprW=0 sprH=0 MaxFrames=1 LastFrame=0 SprDelay=1 SprMaxDelay=1"

t.case("the class holds its 11 methods", function()
  t.eq(t.functions(Animation), t.sorted([[SetGridSize Update Pause IsAnimationEnd IsFrameEnd SetAnimation
    ResetAnimation SetAnimationTime SetRepeatTimes Render RenderI]]), "methods")
end)

t.case("Animation() ignores its arguments and starts at its defaults", function()
  t.eq(fields(Animation()), DEFAULT, "Animation()")
  t.eq(fields(Animation(1, 2, 3)), DEFAULT, "Animation(1, 2, 3)")
  t.eq(Animation().type, "class Animation", "type")
end)

t.case("SetAnimation selects a row and restarts it", function()
  local a = Animation()
  a:SetAnimationTime(0.25)
  t.eq(a.data.SprDelay, 0.25, "SetAnimationTime sets the delay left")
  t.eq(a.data.SprMaxDelay, 0.25, "and the frame time")
  local cases = {
    {{}, 0, 0, 0.25}, {{2, 4}, 2, 4, 0.25}, {{2, 4, 0.5}, 2, 4, 0.5}, {{1, 4, -3}, 1, 4, 0.5},
    {{1, 3, 0 / 0}, 1, 3, 0.5}, {{1, 2, 0}, 1, 2, 0},
  }
  for i, c in ipairs(cases) do
    a.data.sprX = 3
    a.data.Loops = 2
    a:SetAnimation(unpack(c[1], 1, table.maxn(c[1])))
    local what = "SetAnimation case " .. i
    t.eq(a.data.sprY, c[2], what .. ": row")
    t.eq(a.data.MaxFrames, c[3], what .. ": frames")
    t.eq(a.data.SprMaxDelay, c[4], what .. ": frame time")
    t.eq(a.data.SprDelay, c[4], what .. ": delay reloaded")
    t.eq(a.data.sprX, 0, what .. ": first frame")
    t.eq(a.data.Loops, 0, what .. ": no loops")
  end
end)

t.case("signed counters read as unsigned", function()
  local a = Animation()
  a:SetAnimation(-1, 4)
  t.eq(a.data.sprY, 4294967295, "row -1")
  a:SetAnimation(0, -1, 1)
  t.eq(a.data.MaxFrames, 4294967295, "frames -1")
  a:Update(1)
  t.eq(a.data.sprX, 1, "the frame count compares as unsigned: still advancing")
  t.eq(a:IsAnimationEnd(), false, "not at the end of the row")
  a.data.LastFrame = -1
  t.eq(a.data.LastFrame, 4294967295, "a written -1 keeps its 32 bits")
  a.data.sprX = 4294967294
  t.eq(a.data.sprX, 4294967294, "a large value written")
end)

t.case("SetGridSize truncates, and a negative size counts as 0", function()
  local a = Animation()
  a:SetGridSize(15.9, 8.2)
  t.eq(a.data.sprW .. "x" .. a.data.sprH, "15x8", "truncated")
  a:SetGridSize(-3, -0.5)
  t.eq(a.data.sprW .. "x" .. a.data.sprH, "0x0", "no negative cells")
end)

t.case("Update advances at most one frame per call", function()
  local a = Animation()
  a:SetAnimation(0, 4, 1.0)
  a:Update(0.4)
  a:Update(0.4)
  t.eq(a.data.sprX, 0, "not yet")
  t.eq(a:IsFrameEnd(), false, "no frame end yet")
  a:Update(0.4)
  t.eq(a.data.sprX, 1, "advanced")
  t.eq(a.data.LastFrame, 0, "last frame")
  t.eq(a.data.SprDelay, 1, "delay reloaded")
  t.truthy(a:IsFrameEnd(), "frame end")
  a:Update(0.1)
  t.eq(a:IsFrameEnd(), false, "until the next update")
  a:Update(5.0)
  t.eq(a.data.sprX, 2, "a long step advances one frame")
  t.eq(a.data.SprDelay, 1, "overshoot dropped")
end)

t.case("a delay left that is not a number advances nothing", function()
  -- Each case brings the delay left to NaN its own way; Update then
  -- returns, until a restart reloads the delay from a frame time.
  local cases = {
    {"Update(NaN)", function(a) a:Update(0 / 0) end},
    {"SetAnimationTime(NaN)", function(a) a:SetAnimationTime(0 / 0) end},
    {"SprDelay = NaN", function(a) a.data.SprDelay = 0 / 0 end},
  }
  for _, c in ipairs(cases) do
    local a = Animation()
    a:SetAnimation(0, 4, 1)
    c[2](a)
    a:Update(1)
    t.eq(a.data.sprX, 0, c[1] .. ": no advance")
    t.eq(a:IsFrameEnd(), false, c[1] .. ": no frame end")
    t.eq(a.data.LastFrame, 0, c[1] .. ": last frame untouched")
  end
  local a = Animation()
  a:SetAnimation(0, 4, 1)
  a:Update(0 / 0)
  a:ResetAnimation()
  a:Update(1)
  t.eq(a.data.sprX, 1, "a restart runs the clock again")
end)

t.case("repeats, endless rows and rows without repeat", function()
  local counted = Animation()
  counted:SetAnimation(0, 4, 1)
  counted:SetRepeatTimes(2)
  for _ = 1, 4 do counted:Update(1) end
  t.eq(counted.data.sprX, 0, "wrapped")
  t.eq(counted.data.Loops, 1, "one loop")
  t.eq(counted:IsAnimationEnd(), false, "one repeat left")
  for _ = 1, 4 do counted:Update(1) end
  t.eq(counted.data.Loops, 2, "two loops")
  t.truthy(counted:IsAnimationEnd(), "no repeats left")
  counted:Update(0.5)
  t.eq(counted:IsAnimationEnd(), false, "cleared by the next update")

  local endless = Animation()
  endless:SetAnimation(0, 2, 1)
  for pass = 1, 3 do
    endless:Update(1)
    endless:Update(1)
    t.truthy(endless:IsAnimationEnd(), "end after wrap " .. pass)
  end

  local once = Animation()
  once.data.CanRepeat = false
  once:SetAnimation(0, 4, 1)
  for _ = 1, 4 do once:Update(1) end
  t.eq(once.data.sprX, 3, "holds the last frame")
  t.eq(once:IsFrameEnd(), false, "no frame end at the hold")
  t.truthy(once:IsAnimationEnd(), "at its end")
  once:Update(1)
  t.truthy(once:IsAnimationEnd(), "stays at its end")
  t.eq(once.data.LastFrame, 3, "last frame")

  local repeated = Animation()
  repeated.data.CanRepeat = false
  repeated:SetRepeatTimes(1)
  repeated:SetAnimation(0, 2, 1)
  for _ = 1, 5 do
    repeated:Update(1)
    t.eq(repeated:IsAnimationEnd(), false, "never ends with a repeat left")
  end
end)

t.case("Pause stops the clock; ResetAnimation restarts the row", function()
  local a = Animation()
  a:SetAnimation(1, 4, 1)
  a:Update(1)
  a:Pause(true)
  a:Update(1)
  t.eq(a.data.sprX, 1, "paused")
  t.truthy(a:IsFrameEnd(), "the last value is kept")
  a:Pause(false)
  a:Update(1)
  t.eq(a.data.sprX, 2, "running again")
  a:Pause(0)
  a:Update(1)
  t.eq(a.data.sprX, 2, "0 is true in Lua")
  a:Pause(false)
  a:ResetAnimation()
  t.eq(a.data.sprX, 0, "first frame")
  t.eq(a.data.sprY, 1, "row kept")
  t.eq(a.data.MaxFrames, 4, "frames kept")
end)

-- Draws the animation's cell of the sprite at (x, y) on a black ground.
local function drawCell(a, render, x, y, sprite, flip, angle)
  t.draw(function()
    g_render.DrawSquareColor({x = 10, y = 20, w = 30, h = 30}, 0, 0, 0)
    render(a, x, y, sprite, flip, angle)
  end)
end

t.case("Render and RenderI draw the current cell of a copy of the sprite", function()
  local sheet = Sprite(QUAD)
  local a = Animation()
  a:SetGridSize(4, 4)
  a:SetAnimation(1, 2, 1)
  drawCell(a, a.Render, 20.9, 30.7, sheet, 0, 0)
  t.eq(t.pixel(21, 31), BLUE, "row 1, frame 0 at the truncated position")
  t.eq(t.pixel(25, 31), BLACK, "one cell wide")
  t.eq(t.pixel(20, 29), BLACK, "nothing above")
  a:Update(1)
  drawCell(a, a.RenderI, 20, 30, sheet, 0, 0)
  t.eq(t.pixel(21, 31), WHITE, "row 1, frame 1")
  t.eq(sheet:GetFrameWidth(), 8, "the script's sprite keeps its clip")
  a:SetAnimation(0, 2, 1)
  drawCell(a, a.RenderI, 20, 30, sheet, 1, 0)
  t.eq(sheet:GetFlip(), 0, "and its flip")
  -- The red cell mirrored: a 2 × 4 red and nothing else, so sample.
  t.eq(t.pixel(21, 31), RED, "row 0, frame 0 mirrored")
  sheet:SetFlip(3)
  drawCell(a, a.RenderI, 20, 30, sheet, 3, 90)
  t.eq(t.pixel(21, 31), RED, "flip 3 keeps the sprite's own flip")
  t.eq(sheet:GetFlip(), 3, "unchanged")
end)

t.case("a cell of a two-coloured cell shows its flip", function()
  -- A 4 × 2 picture: left half red, right half green; one cell over it.
  png.write("anim pair.png", 4, 2, function(x)
    if x < 2 then return 255, 0, 0, 255 end
    return 0, 255, 0, 255
  end)
  local pair = Sprite("anim pair.png")
  local a = Animation()
  a:SetGridSize(4, 2)
  a:SetAnimation(0, 1, 1)
  local cases = {{0, RED, GREEN}, {1, GREEN, RED}, {2, RED, GREEN}}
  for _, c in ipairs(cases) do
    drawCell(a, a.RenderI, 20, 30, pair, c[1], 0)
    t.eq(t.pixel(20, 30), c[2], "left with flip " .. c[1])
    t.eq(t.pixel(23, 31), c[3], "right with flip " .. c[1])
  end
end)

t.case("a sprite argument that is no sprite draws nothing", function()
  local a = Animation()
  a:SetGridSize(4, 4)
  g_test.Mark()
  drawCell(a, a.RenderI, 20, 30, nil, 0, 0)
  t.eq(t.pixel(21, 31), BLACK, "nil draws nothing")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "nil warning\n" .. t.log())
  g_test.Mark()
  drawCell(a, a.RenderI, 20, 30, Animation(), 0, 0)
  t.eq(t.pixel(21, 31), BLACK, "another class draws nothing")
  t.eq(t.logged("[LuaBase][Warning] Type base is not class Sprite"), 1, "type warning\n" .. t.log())
end)

t.done()
