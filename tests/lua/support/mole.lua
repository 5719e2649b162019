-- The mole den (the first demo level) played as a person plays it, at
-- 60 Hz by the keys alone (support/person.lua), the hero mortal: the way to
-- the den, the sword for the robots in reach; then the fight, read off the
-- screen as a player reads it: where the mole stands or flies, its stars,
-- its health bar and the combo prompt.
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")

local mole = {}
local keys = play.keys

-- The mole is 16 pixels square, the hero 8 x 16. Its den is where its
-- jumps go: from where it wakes to 128 pixels left of it, on the floor it
-- wakes on (the map: its floor a tile below the ledge, between the ledge's
-- face and the far wall).
local floorTop, denLeft, denRight, moleFloor, posts = nil, nil, nil, nil, nil

-- The den of the mole standing at its spawn.
local function measureDen(boss)
  moleFloor = boss:GetY()
  floorTop = moleFloor + 16
  denRight = boss:GetX() + 16
  denLeft = denRight - 144
  -- where the hero waits to strike it on each of the two spots its jumps
  -- end on, by the walls: his centre 16 pixels off its side
  posts = { left = denLeft + 36, right = denRight - 36 }
end

local comboKeys = { [0] = "left", [1] = "right", [2] = "up", [3] = "down" }

local function woke() return t.logged("Activated moleninja") > 0 end

-- Frames at 60 Hz as time units.
local function units(frames) return frames * 0.16 end

-- The nearest robot (20 high) close to the hero at his height, ahead or
-- behind: the side it is on, or nil.
local function robotNear()
  local hero = person.hero()
  local best, side = 13, nil
  for _, robot in ipairs(g_collision.GetNearObjects(hero, g_level.GetCreaturePoolId(), false, 40)) do
    if not robot:IsDead() and robot:GetHeight() == 20 and math.abs(robot:GetY() + 10 - (hero:GetY() + 8)) < 16 then
      local ahead = robot:GetX() - (hero:GetX() + hero:GetWidth())
      local behind = hero:GetX() - (robot:GetX() + robot:GetWidth())
      if ahead >= -4 and ahead < best then best, side = ahead, "right" end
      if behind >= -4 and behind < best then best, side = behind, "left" end
    end
  end
  return side
end

-- Stands and strikes at the robots close to him, turning to one behind
-- him as a person does, until none is near; answers whether he lives.
local function fightRobots(limit)
  local wait = 0
  person.frames(limit, function()
    person.releaseAll()
    local side = robotNear()
    wait = wait - 1
    if side and wait <= 0 then
      g_level.ForceKeyPress(keys[side], 0.01)
      g_level.ForceKeyPress(keys.sword, 0.05)
      wait = 8
    end
  end, function() return not person.alive() or not robotNear() end)
  return person.alive()
end

-- After a death Z restarts at the checkpoint (a player taps it), and the
-- ready phase runs out. Answers whether the level restarted.
function mole.restart()
  person.releaseAll()
  g_test.Mark()
  local count = 0
  local back = person.frames(600, function()
    count = count + 1
    if count % 6 == 0 then g_test.Key("z", true) elseif count % 6 == 1 then g_test.Key("z", false) end
  end, function() return t.logged("Deaths:") > 0 end)
  g_test.Key("z", false)
  person.idle(person.framesOf(13))
  g_test.Mark()
  return back
end

-- On to the right until the mole wakes: a stand to strike the robots that
-- come close, a jump where the ground ends or where he is stopped, the
-- restart after a death. Answers whether the mole woke and the lives the
-- way cost.
function mole.reachDen(limit)
  local lost, frames = 0, 0
  while not woke() and frames < limit do
    if not person.alive() then
      lost = lost + 1
      if not mole.restart() then return false, lost end
    end
    person.walk("right", function()
      frames = frames + 1
      return woke() or not person.alive() or frames >= limit or robotNear() ~= nil
    end, limit)
    -- a robot his strokes do not fell he walks past
    if person.alive() and robotNear() then
      fightRobots(48)
      person.walk("right", function()
        frames = frames + 1
        return woke() or not person.alive() or frames >= limit
      end, 24)
    end
  end
  return woke(), lost
end

local function brightness(x, y)
  local colour = g_test.Pixel(x, y)
  return colour.r + colour.g + colour.b
end

-- The mole's health as its bar at the top of the screen shows it (the
-- level's HUD: the bar's frame from (93, 6), a light dot a point from
-- (95, 9), two pixels apart); nil while the bar is not where it belongs (a
-- shaking screen moves it: its dark top edge tells) or not shown.
function mole.bar()
  local edge = brightness(100, 6)
  if edge + 60 >= brightness(100, 5) or edge + 60 >= brightness(100, 7) then return nil end
  local ground, dots = brightness(94, 10), 0
  for i = 0, 19 do
    if brightness(95 + 2 * i, 10) > ground + 60 then dots = dots + 1 end
  end
  return dots > 0 and dots or nil
end

-- Until the mole's bar is full: its fight begins.
function mole.awaitFight()
  return person.frames(person.framesOf(80), nil, function() return mole.bar() == 20 end)
end

-- The stars in flight: the 16-pixel squares that are not the mole.
local function stars(boss)
  local found = {}
  for _, object in ipairs(g_collision.GetNearObjects(person.hero(), g_level.GetCreaturePoolId(), false, 200)) do
    if not object:IsDead() and object:GetWidth() == 16 and object:GetHeight() == 16 and
       (object:GetX() ~= boss:GetX() or object:GetY() ~= boss:GetY()) then
      found[#found + 1] = object
    end
  end
  return found
end

local function walk(side)
  person.release(side == "left" and "right" or "left")
  person.hold(side, 0.5)
end

local function stand()
  person.release("left")
  person.release("right")
end

local function goTo(heroCentre, x)
  if math.abs(heroCentre - x) <= 2 then stand() return true end
  walk(heroCentre < x and "right" or "left")
  return false
end

-- The player: each frame he reads the mole, its stars and the prompt and
-- presses keys. He jumps its spin dash and its stars along the floor when
-- they are about to reach him, steps from under it while it hangs in the
-- air and out of the way of a star thrown at him, waits by the spot it
-- jumps to and strikes it as it lands (twice after a jump, when it rests
-- longest), strikes it where its dive leaves it stuck and opens the combo
-- once it is stunned, and presses the key each prompt shows.
local function player(boss)
  local p = { frame = 0, last = { x = boss:GetX(), y = boss:GetY() }, still = 0, strokes = 0, combos = 0,
              motion = nil, airDir = 0, level = 0, levelStart = 0, starsSeen = {}, jump = nil }

  -- a jump held to its top; answers whether it is still under way
  local function jumping(heroY)
    local j = p.jump
    if not j then return false end
    j.age = j.age + 1
    if j.phase == "rise" and j.age > 3 and heroY >= j.y - 0.01 then
      person.release("jump")
      j.phase = "fall"
    end
    local standing = math.abs(heroY - j.y) < 0.01
    j.y = heroY
    if standing and j.phase == "fall" and j.age > 3 then p.jump = nil end
    return p.jump ~= nil
  end
  local function jump(heroY)
    stand()
    person.hold("jump", 30)
    p.jump = { phase = "rise", y = heroY, age = 0 }
  end
  local function strike(side)
    g_level.ForceKeyPress(keys[side], 0.01)
    g_level.ForceKeyPress(keys.sword, 0.05)
    p.second = p.stroked
    p.stroked, p.strokes, p.strokeAt, p.nextStroke = true, p.strokes + 1, p.frame, p.frame + 18
  end

  local function combo(state)
    person.releaseAll()
    p.jump, p.afterCombo = nil, true
    if state ~= 5 then return end
    local key = g_level.GetComboStatus_randomKey()
    local prompt = key .. ":" .. g_level.GetComboStatus_comboHits()
    -- a moment to see the new prompt, then its key
    if prompt ~= p.prompt then p.prompt, p.promptWait = prompt, 4 end
    p.promptWait = p.promptWait - 1
    if p.promptWait == 0 then
      g_level.ForceKeyPress(keys[comboKeys[key]], 0.01)
      p.promptWait = 12
    end
  end

  function p.step()
    p.frame = p.frame + 1
    if not person.alive() then person.releaseAll() return end
    local mx, my = boss:GetX(), boss:GetY()
    local vx, vy = mx - p.last.x, my - p.last.y
    p.last.x, p.last.y = mx, my
    local state = g_level.GetComboState()
    p.comboState = state
    if state ~= 0 then combo(state) return end
    if p.prompt then p.combos, p.prompt = p.combos + 1, nil end
    local hero = person.hero()
    local hx, hy = hero:GetX(), hero:GetY()
    local hcx, mcx = hx + 4, mx + 8
    local onFloor = my >= moleFloor - 1.5
    local moving = math.abs(vx) > 0.01 or math.abs(vy) > 0.01
    if moving then
      if math.abs(vx) > 0.01 then
        p.motion = (math.abs(vy) < 0.001 and onFloor) and "spin" or "arc"
        if p.motion == "arc" then p.airDir = vx > 0 and 1 or -1 end
        p.fell, p.stunSeen, p.afterCombo = false, false, false
      elseif vy > 0 and onFloor then
        p.motion, p.fell = "dive", true
      end
      p.still, p.stroked, p.second = 0, false, false
    else
      p.still = p.still + 1
    end
    if boss:Is(1337) then p.stunSeen = true end
    -- the spin runs level along the floor and starts slowly; a jump's first
    -- frame keeps its height too but leaves at full speed
    local level = my >= moleFloor - 4 and math.abs(vy) < 0.001 and math.abs(vx) > 0.01
    p.level = level and p.level + 1 or 0
    if p.level == 1 then p.levelStart = math.abs(vx) end
    local spinning = p.level >= 2 and p.levelStart < 1.0
    if jumping(hy) then return end
    -- knocked onto the ledge beside the den: back down into it
    if hcx < denLeft then walk("right") return end
    if spinning then
      local toward = (vx > 0 and mcx < hcx) or (vx < 0 and mcx > hcx)
      -- its blow reaches 20 from his centre; off the floor about ten frames
      -- before it gets there (it speeds up as it comes)
      if toward and math.abs(mcx - hcx) - 20 <= 10 * math.abs(vx) + 3 then jump(hy) return end
      if not toward then stand() return end
    end
    local thrown = nil
    local onGround = math.abs(hy + 16 - floorTop) < 0.5
    -- (a star's slot may hold a new star next time: only last frame's count)
    local seenBefore = p.starsSeen
    p.starsSeen = {}
    for _, star in ipairs(stars(boss)) do
      local sx, sy, key = star:GetX(), star:GetY(), star:GetHash()
      local before = seenBefore[key]
      p.starsSeen[key] = { x = sx, y = sy }
      if before then
        local svx, svy, scx = sx - before.x, sy - before.y, sx + 8
        local toward = (svx > 0 and scx < hcx) or (svx < 0 and scx > hcx)
        if sy > floorTop - 24 and math.abs(svy) < 0.01 then
          if toward and math.abs(scx - hcx) < 44 and onGround then jump(hy) return end
        elseif svy > 0 then
          thrown = thrown or key
        end
      end
    end
    if thrown and not p.dodge then
      -- it comes down where he stood: off to the post by the spot the mole
      -- lands on, or a step toward the middle when he is there already
      local post = p.airDir < 0 and posts.left or posts.right
      local to = post
      if math.abs(post - hcx) < 18 then to = hcx + (hcx < (denLeft + denRight) / 2 and 18 or -18) end
      p.dodge = { to = to, star = thrown }
    end
    if p.dodge then
      for _, star in ipairs(stars(boss)) do
        if star:GetHash() == p.dodge.star then goTo(hcx, p.dodge.to) return end
      end
      p.dodge = nil
    end
    -- the nearest place in the den the distance from the mole
    local function clear(distance)
      local left, right = mcx - distance, mcx + distance
      local leftOk, rightOk = left >= denLeft + 4, right <= denRight - 4
      if leftOk and (not rightOk or math.abs(hcx - left) <= math.abs(hcx - right)) then return left end
      if rightOk then return right end
      return hcx
    end
    if not onFloor then
      if not moving then
        -- hanging over him: out from under it
        if math.abs(mcx - hcx) < 28 then goTo(hcx, clear(30)) else stand() end
      elseif math.abs(vx) > 0.01 then
        goTo(hcx, vx < 0 and posts.left or posts.right)
      else
        stand()
      end
      return
    end
    if moving then stand() return end
    -- on the floor and still
    local side = mcx > hcx and "right" or "left"
    local gap = side == "right" and mx - (hx + 8) or hx - (mx + 16)
    local open = boss:Is(1337)
    local stunned = p.fell and not p.afterCombo
    local mayStrike
    if stunned then
      -- a blow as it lands from its dive, then the one that opens the combo
      mayStrike = (not p.stroked and p.still <= 3) or (open and p.frame >= (p.nextStroke or 0))
    else
      -- after a jump it rests before its next move long enough for two
      -- strokes; else for one, early on
      local window = p.motion == "arc" and 3.4 or 2.0
      mayStrike = units(p.still) <= window and (not p.stroked or
        (p.motion == "arc" and not p.second and p.frame >= p.nextStroke))
    end
    local keepOff = (stunned and p.stunSeen and not open) or p.afterCombo or (not stunned and not mayStrike)
    if keepOff then goTo(hcx, clear(36)) return end
    if gap > 19 then walk(side) return end
    if gap < 14 then walk(side == "right" and "left" or "right") return end
    stand()
    if mayStrike then strike(side) end
  end
  return p
end

-- The fight, until the mole is beaten, the hero dies or the frames run
-- out, watched all along. Answers what the frames showed: `won`; the first
-- frame it was out of its den or under its floor (`strayed`); the blows
-- its bar showed that came from no stroke of the hero's sword and no
-- combo strike (`foreign`); the hero's strokes and combos.
function mole.fight(limit)
  local boss = g_maker.GetActiveBoss()
  measureDen(boss)
  local p = player(boss)
  local seen = { won = false, foreign = 0, reads = {} }
  local lastCombo = -999
  person.frames(limit, p.step, function()
    local x, y = boss:GetX(), boss:GetY()
    if not seen.strayed and (x < denLeft - 0.5 or x > denRight - 16 + 0.5 or y < 16 or y > moleFloor + 0.5) then
      seen.strayed = string.format("frame %d: (%.1f, %.1f)", p.frame, x, y)
    end
    if p.comboState ~= 0 then lastCombo = p.frame end
    -- the bar as read three frames running
    table.insert(seen.reads, 1, mole.bar() or -1)
    seen.reads[4] = nil
    local bar = seen.reads[1]
    if bar > 0 and seen.reads[3] == bar and seen.reads[2] == bar then
      if seen.bar and bar < seen.bar and p.frame - (p.strokeAt or -999) > 20 and p.frame - lastCombo > 10 then
        seen.foreign = seen.foreign + (seen.bar - bar)
      end
      seen.bar = bar
    end
    return g_level.IsBossDead() or not person.alive()
  end)
  person.releaseAll()
  seen.won = g_level.IsBossDead()
  if seen.won and p.frame - (p.strokeAt or -999) > 20 and p.frame - lastCombo > 10 then
    seen.foreign = seen.foreign + 1
  end
  seen.strokes, seen.combos, seen.frames = p.strokes, p.combos, p.frame
  return seen
end

return mole
