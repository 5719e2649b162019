-- The titan fought as a person fights it, over a few seeds: the hero,
-- mortal, from a new game's start, moved by the keys alone; the test reads
-- the world (the titan, its hand, the ledges) and presses the keys, never
-- places, heals or shields the hero. He climbs to the top platform before
-- the titan's face and waits there without striking until the laser's
-- sweep comes; he hops over the titan as it sweeps at him, and lets it
-- carry him back with it. Then he must get back before its face and beat
-- it by the sword on its weak spot: the carrying never leaves him where
-- the fight cannot go on.
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")

g_test.Step(2)
play.menu()

-- The titan is 38 x 112, its hand 32 x 24; the hero is 8 wide. The top
-- platform's top lies at y 48, level with the titan's face.
local heroW = 8
local topPlatformY = 48
local function titanNow() return play.creatures(38, 112)[1] end
local function handNow() return play.creatures(32, 24)[1] end

local function feet(hero) return hero:GetY() + hero:GetHeight() end

-- The ledges near the hero that he can stand on, each a run of blocks with
-- one top: {x, right, top}.
local function ledges()
  local hero = person.hero()
  local cells = {}
  for _, block in ipairs(g_collision.GetNearObjects(hero, g_level.GetCollisionPoolId(), false, 60)) do
    cells[#cells + 1] = {x = block:GetX(), right = block:GetX() + block:GetWidth(), top = block:GetY()}
  end
  table.sort(cells, function(a, b) return a.top < b.top or a.top == b.top and a.x < b.x end)
  local runs = {}
  for _, cell in ipairs(cells) do
    local last = runs[#runs]
    if last and last.top == cell.top and cell.x <= last.right + 0.5 then
      last.right = math.max(last.right, cell.right)
    else
      runs[#runs + 1] = {x = cell.x, right = cell.right, top = cell.top}
    end
  end
  return runs
end

-- The side of the titan the hero is on: "front" (its face, left) or
-- "behind".
local function sideOf(hero, titan)
  return hero:GetX() + heroW / 2 < titan:GetX() + titan:GetWidth() / 2 and "front" or "behind"
end

-- The part of a ledge on the hero's side of the titan, nil when too
-- little of it is there to stand on.
local function onSide(run, side, titan)
  local x, right = run.x, run.right
  if side == "front" then right = math.min(right, titan:GetX()) else x = math.max(x, titan:GetX() + titan:GetWidth()) end
  if right - x < heroW + 4 then return nil end
  return {x = x, right = right, top = run.top}
end

-- The ledge under the hero's feet, on his side.
local function groundOf(hero, titan)
  for _, run in ipairs(ledges()) do
    if math.abs(run.top - feet(hero)) < 1 and hero:GetX() + heroW > run.x and hero:GetX() < run.right then
      return onSide(run, sideOf(hero, titan), titan) or run
    end
  end
  return nil
end

-- The person's moves: a move that takes frames (a jump) runs as a
-- coroutine, one resume a frame; between moves the person chooses each
-- frame what to hold.
local move = nil
local function frame() coroutine.yield() end
local function walk(side) person.hold(side, 0.2) end

-- A jump: jump held to its top, then (when `double`) pressed again for the
-- jump in the air; `side` held while the hero's x is short of `untilX`
-- (nil: held all the way). Ends when he stands again.
local function jump(side, untilX, double)
  return function()
    local hero = person.hero()
    local y, phase, still = hero:GetY(), "rise", 0
    person.hold("jump", 30)
    for _ = 1, 240 do
      hero = person.hero()
      if not hero or not person.alive() then break end
      if side then
        local x = hero:GetX()
        local short = untilX == nil or (side == "right" and x < untilX) or (side == "left" and x > untilX)
        if short then walk(side) else person.release(side) end
      end
      frame()
      hero = person.hero()
      if not hero then break end
      local now = hero:GetY()
      if phase == "rise" and now >= y - 0.01 then
        person.release("jump")
        phase = double and "again" or "fall"
      elseif phase == "again" then
        person.hold("jump", 30)
        phase = "rise2"
      elseif phase == "rise2" and now >= y - 0.01 then
        person.release("jump")
        phase = "fall"
      elseif phase == "fall" then
        still = math.abs(now - y) < 0.01 and still + 1 or 0
        if still >= 3 then break end
      end
      y = now
    end
    person.releaseAll()
  end
end

local function start(body)
  move = coroutine.create(body)
end

-- One step up on the hero's side of the titan: onto the nearest ledge
-- above his feet that a jump (and the jump in the air) reaches. Answers
-- false when no ledge is in reach.
local function climb(hero, titan)
  local side = sideOf(hero, titan)
  local here = feet(hero)
  local best = nil
  for _, run in ipairs(ledges()) do
    local part = onSide(run, side, titan)
    if part and part.top < here - 4 and part.top >= here - 64 and (best == nil or part.top > best.top) then
      best = part
    end
  end
  if not best then return false end
  local ground = groundOf(hero, titan)
  local rise = here - best.top
  local x = hero:GetX()
  -- Under it already: straight up.
  if x >= best.x + 1 and x + heroW <= best.right - 1 then
    start(jump(nil, nil, rise > 30))
    return true
  end
  -- Where the ledge stands over his ground, walk under it; else to the end
  -- of his ground nearest it, and leap across.
  local from, to = best.x, best.right
  if ground then from, to = math.max(best.x, ground.x), math.min(best.right, ground.right) end
  if to - from >= heroW + 4 then
    local middle = (from + to) / 2 - heroW / 2
    if math.abs(x - middle) > 3 then walk(x < middle and "right" or "left") return true end
    start(jump(nil, nil, rise > 30))
    return true
  end
  local goRight = best.x > x
  local edge = goRight and (ground and ground.right - heroW - 2 or x) or (ground and ground.x + 2 or x)
  if math.abs(x - edge) > 3 then walk(x < edge and "right" or "left") return true end
  start(jump(goRight and "right" or "left", goRight and best.x + 6 or best.right - heroW - 6, true))
  return true
end

-- The fight of one seed. Answers what the person saw: whether he stood on
-- the top platform when the sweep came, whether it carried him as far as
-- the titan's back at rest, and whether the titan went down.
local function fight(seed, slot)
  play.start("titan", slot)
  g_level.randomseed(seed)
  local clock = person.sixtyHertz()
  g_test.Mark()
  local seen = {sweptOn = false, carried = false, down = false, deaths = 0}
  local restX, lastX, swept, swing = nil, nil, false, 0
  local lastHand = nil
  move = nil
  person.frames(person.framesOf(900), function()
    if move then
      local ok, problem = coroutine.resume(move)
      if not ok then error(problem) end
      if coroutine.status(move) == "dead" then move = nil end
      return
    end
    local hero, titan = person.hero(), titanNow()
    if not hero or not person.alive() or not titan then
      person.releaseAll()
      return
    end
    local tx = titan:GetX()
    if not restX and t.logged("Boss ready") > 0 then restX = tx end
    local sweeping = restX ~= nil and tx < restX - 0.5
    local side = sideOf(hero, titan)
    if sweeping and hero:GetX() >= restX + titan:GetWidth() - 2 then seen.carried = true end
    local onTop = math.abs(feet(hero) - topPlatformY) < 1 and side == "front"
    -- The laser's sweep: once the titan has come back to rest after it, the
    -- waiting is over.
    local comingOn = sweeping and lastX ~= nil and tx < lastX - 0.001
    lastX = tx
    if comingOn and onTop then seen.sweptOn = true end
    if seen.sweptOn and not sweeping then swept = true end
    -- The titan comes at him along the platform: over it he goes.
    if comingOn and side == "front" and feet(hero) <= topPlatformY + 1 and tx - (hero:GetX() + heroW) < 8 then
      start(jump("right", tx + titan:GetWidth() + 4, true))
      return
    end
    -- The hand thrown at him at his height: up he goes.
    local hand = handNow()
    if hand and lastHand and hand:GetX() < lastHand - 1 and side == "front" and
       hand:GetY() < feet(hero) and hand:GetY() + hand:GetHeight() > hero:GetY() and hand:GetX() - (hero:GetX() + heroW) < 40 and
       hand:GetX() > hero:GetX() then
      lastHand = hand:GetX()
      start(jump(nil, nil, true))
      return
    end
    lastHand = hand and hand:GetX() or nil
    if side == "behind" then
      -- While it sweeps he lets it carry him.
      if sweeping then person.releaseAll() return end
      -- Back over the titan's head from high enough, else up the ledges.
      if feet(hero) <= titan:GetY() + 24 then start(jump("left", tx - heroW - 4, true)) return end
      if not climb(hero, titan) then walk("left") end
      return
    end
    if not onTop then
      if not climb(hero, titan) then walk("right") end
      return
    end
    -- On the top platform: wait out of reach of the weak spot until the
    -- sweep has come and gone, then stand before the face and strike.
    local spot = swept and tx - 20 or (restX or tx) - 44
    local x = hero:GetX()
    if x > spot + 3 then walk("left") return end
    if x < spot - 3 then walk("right") return end
    if g_player.GetLookDir() ~= 0 then walk("right") return end
    person.releaseAll()
    swing = swing + 1
    if swept and swing % 12 == 0 then person.hold("sword", 0.05) end
  end, function()
    if t.logged("Deaths:") > seen.deaths then seen.deaths = t.logged("Deaths:") end
    seen.down = t.logged("Titan level: the titan is down") > 0
    return seen.down
  end)
  person.releaseAll()
  seen.completed = play.stepUntil(3000, function()
    if play.below.resumed > 0 then return true end
    g_level.ForceKeyPress(play.keys.jump, 0.01)
    return false
  end)
  g_test.FrameMilliseconds(clock)
  return seen
end

for _, seed in ipairs({1, 2, 3}) do
  t.case("seed " .. seed .. ": the hero who stays on the top platform through the sweep beats the titan", function()
    play.below.resumed = 0
    local seen = fight(seed, 2)
    t.truthy(seen.sweptOn, "he stood on the top platform when the sweep came")
    t.truthy(seen.carried, "the sweep carried him to the titan's back")
    t.truthy(seen.down, "the titan went down (deaths " .. seen.deaths .. ")")
    t.truthy(seen.completed, "the level ended")
    play.expectCleanLog()
  end)
end

t.done()
