-- A person at the keys: the hero, in whatever form he has now (on foot,
-- the robot, the motorbike), is moved by the controls alone
-- (g_level.ForceKeyPress), never placed, and stays mortal. A person sees
-- where the ground ends and what stands in the way, so the helpers may
-- look at the level's blocks to choose when to press a key.
local play = require("support.play")

local person = {}
local keys = play.keys

-- Frames of 16 milliseconds from here, as on a 60 Hz screen, where people
-- play (a frame is then 0.16 time units); answers the length before.
function person.sixtyHertz()
  return g_test.FrameMilliseconds(16)
end

-- The frames that make the time (time units) at 60 Hz.
function person.framesOf(time)
  return math.ceil(time * 100 / 16)
end

-- The level is left with a clean log, and frames get their length back.
function person.leave(clock)
  play.expectCleanLog()
  g_level.Close()
  g_test.Step(3)
  g_test.FrameMilliseconds(clock)
end

function person.hold(key, time)
  g_level.ForceKeyPress(keys[key], time or 0.5)
end

function person.release(key)
  g_level.ForceKeyPress(keys[key], 0)
end

function person.releaseAll()
  for key in pairs(keys) do person.release(key) end
end

function person.hero()
  return g_player.GetObject()
end

function person.alive()
  local hero = g_player.GetObject()
  return hero ~= nil and not hero:IsDead() and g_player.GetHealth() > 0
end

-- Runs frames until the test holds; each frame first calls the step.
-- Answers whether the test held.
function person.frames(limit, step, test)
  for _ = 1, limit do
    if step then step() end
    g_test.Step(1)
    if test and test() then return true end
  end
  return false
end

function person.idle(count)
  person.frames(count)
end

local function never() return false end

-- Holds the side until the hero's x is past x; answers whether it got
-- there.
function person.walkTo(x, limit)
  local side = person.hero():GetX() < x and "right" or "left"
  local there = person.frames(limit or 600, function() person.hold(side) end, function()
    local at = person.hero():GetX()
    return side == "right" and at >= x or side == "left" and at <= x
  end)
  person.release(side)
  return there
end

-- A jump (jump held to its top) toward the side ("right", "left" or nil),
-- and at its top, when `air` is given, jump pressed again: with the side
-- still held (`air` "on"), or with no direction held for that press (`air`
-- "up"; the robot's dash upward). Ends once the hero stands again, or
-- once the test holds; answers whether it ended within the frames.
function person.jump(side, air, test, limit)
  test = test or never
  local y = person.hero():GetY()
  local phase, still, top = "rise", 0, y
  person.hold("jump", 30)
  local done = person.frames(limit or 300, function()
    if phase == "press" then
      if air == "up" then person.release(side or "right") elseif side then person.hold(side) end
      person.hold("jump", 30)
      phase = "air"
    elseif side then
      person.hold(side)
    end
  end, function()
    if test() or not person.alive() then return true end
    local now = person.hero():GetY()
    top = math.min(top, now)
    if phase == "rise" and now >= y - 0.01 then
      person.release("jump")
      if air == "up" then person.release(side or "right") end
      phase = air and "press" or "fall"
    elseif phase == "air" and now >= y - 0.01 then
      person.release("jump")
      phase = "fall"
    elseif phase == "fall" then
      still = math.abs(now - y) < 0.01 and still + 1 or 0
      if still >= 3 and (now > top + 4 or still >= 30) then return true end
    end
    y = now
    return false
  end)
  person.releaseAll()
  return done
end

-- Whether a solid block's top lies level with the hero's feet at the
-- distance ahead of his front on the side: the ground goes on there.
function person.groundAhead(side, distance)
  local hero = person.hero()
  local feet = hero:GetY() + hero:GetHeight()
  local x = side == "right" and hero:GetX() + hero:GetWidth() + distance or hero:GetX() - distance
  for _, block in ipairs(g_collision.GetNearObjects(hero, g_level.GetCollisionPoolId(), true, 16)) do
    if x >= block:GetX() and x <= block:GetX() + block:GetWidth() and math.abs(block:GetY() - feet) < 2 then
      return true
    end
  end
  return false
end

-- Whether a solid block rises above the hero's feet within the distance
-- ahead of him, to the right.
function person.wallAhead(distance)
  local hero = person.hero()
  local front, feet = hero:GetX() + hero:GetWidth(), hero:GetY() + hero:GetHeight()
  for _, block in ipairs(g_collision.GetNearObjects(hero, g_level.GetCollisionPoolId(), true, 16)) do
    if block:GetX() >= front and block:GetX() <= front + distance and block:GetY() < feet - 1 and
       block:GetY() + block:GetHeight() > hero:GetY() then
      return true
    end
  end
  return false
end

-- Holds the side until the test holds. Where the ground ends ahead, or
-- where the hero has got no further for a moment (0.6 time units at
-- 60 Hz), he jumps and jumps again at the top (the double jump). Answers
-- whether the test held within the frames.
function person.walk(side, test, limit)
  local best, stuck, y = nil, 0, nil
  local ahead = side == "right" and 1 or -1
  local held = person.frames(limit or 3000, function() person.hold(side) end, function()
    if test() then return true end
    local hero = person.hero()
    if not hero or not person.alive() then return false end
    local x = hero:GetX() * ahead
    local standing = y ~= nil and math.abs(hero:GetY() - y) < 0.01
    y = hero:GetY()
    local jump = standing and not person.groundAhead(side, 6)
    if best == nil or x > best + 1 then
      best, stuck = x, 0
    else
      stuck = stuck + 1
      jump = jump or stuck >= 4
    end
    if jump then
      person.jump(side, "on", test)
      if test() then return true end
      best, stuck, y = nil, 0, nil
    end
    return false
  end)
  person.release(side)
  return held
end

-- On the motorbike, which rides on by itself: jump (A) whenever a block
-- stands or the ground ends a little way ahead. Answers whether the test
-- held within the frames.
function person.ride(test, limit)
  local y = nil
  return person.frames(limit or 3000, function()
    local bike = person.hero()
    local standing = y ~= nil and math.abs(bike:GetY() - y) < 0.01
    y = bike:GetY()
    if standing and (person.wallAhead(40) or not person.groundAhead("right", 30)) then
      person.hold("jump", 0.2)
    end
  end, test)
end

return person
