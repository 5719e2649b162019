-- The demo level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame (and again after
-- each death), "update" every frame, "reset" when the hero died and the
-- level begins again at its checkpoint, "onMakeMonster" for an enemy of
-- the map that no class of the game makes, and "finish" when the level ends.
-- The map's player cell makes the hero of the chosen player id: 1 the hero
-- on foot, 2 the second hero, and any other id the hero written below,
-- through "onSummonPlayer".

local level = { frames = 0, deaths = 0, assets = nil }

-- The map is 40 tiles wide and one screen high: the view's left edge stays
-- between the map's first and last screen.
local mapWidth, screenWidth = 40 * 16, 160

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, 0)
end

-- What the script changes while the level runs: the crate on the second
-- layer turns a quarter every two seconds and clicks from where it stands;
-- fifteen seconds in, the level takes the green palette and the boss
-- fight's tune. "finish" puts the grey palette back for the menus.
local crate = { cell = { x = 1, y = 5, z = 1 }, tile = 3, angle = 90, timer = 0 }
local mood = { timer = 0, changed = false }

local function turnCrate(dt)
  crate.timer = crate.timer + dt
  if crate.timer < 20 then return end
  crate.timer = 0
  crate.angle = (crate.angle + 90) % 360
  g_map.SetTile(crate.cell, crate.tile, crate.angle)
  g_level.MakePosition3DEffect({ x = crate.cell.x * 16 + 8, y = crate.cell.y * 16 + 8 }, "sound:blip.wav")
end

local function changeMood(dt)
  if mood.changed then return end
  mood.timer = mood.timer + dt
  if mood.timer < 150 then return end
  mood.changed = true
  g_level.ChangeCollorPallete("pallet:2.txt")
  g_level.FadeOutBGM(0.5)
  g_level.SetBossBGM("bgmusic:bossfight.ogg")
  g_level.FadeInBossBGM(0.05)
end

-- Where the hero starts when the level's first frame finds none yet.
local heroStart = { x = 256, y = 16 }

function begin(assets)
  level.assets = assets
  g_console.print("Demo level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Demo level: loaded")
end

-- The scripted hero: it runs, jumps, falls and collides like a small
-- robot, rides belts and moving platforms, keeps its own health and draws
-- itself from the second hero's sheet (still or running, mirrored when it
-- looks left). A hit knocks it up and leaves it blinking for a second, in
-- which nothing else hurts it.
local RUN, JUMP, GRAVITY, FALL_CAP = 6, -14, 3, 12
local HURT_TIME, BLINK_TIME, KNOCK_UP = 10, 0.5, -8

-- Tells the carriers under the hero's feet (belts, moving platforms) that
-- it stands on them: the native player code then moves it along.
local function rideCarriers(hero)
  local box = hero:GetBox()
  local feet = { x = box.x, y = box.y + box.h, w = box.w, h = 1 }
  for _, block in ipairs(g_collision.GetNearObjects(hero, g_level.GetCollisionPoolId(), true, 3.0)) do
    if block:Is(1331) and g_collision.IsColliding(feet, block:GetBox()) then
      hero:NotifyCollision(block)
    end
  end
end

local function makeScriptedHero(x, y)
  local hero = LuaPlayer(x, y)
  if not hero then
    return nil
  end
  hero:SetWidth(8)
  hero:SetHeight(16)
  hero:SetHealth(20)
  local state = { vy = 0, onGround = false, frame = 0, frameTime = 0, row = 0, look = 0, hurt = 0 }
  local sheet = Sprite("kestrun:ridersheet.png")

  function hero:OnUpdate(dt)
    state.hurt = math.max(0, state.hurt - dt)
    local vx = 0
    if g_controls.IsKeyDown(g_controls.TE_KEY_LEFT) then
      vx, state.look = -RUN, 1
    elseif g_controls.IsKeyDown(g_controls.TE_KEY_RIGHT) then
      vx, state.look = RUN, 0
    end
    self:SetDirection(state.look)
    if state.onGround and g_controls.KeyPress(g_controls.TE_KEY_A) then
      state.vy, state.onGround = JUMP, false
    end
    state.vy = math.min(state.vy + GRAVITY * dt, FALL_CAP)
    local near = g_collision.GetNearObjects(self, g_level.GetCollisionPoolId(), true, 3.0)
    local moved = g_collision.AdjustCollisionIndependent({ x = vx, y = state.vy }, dt, self, near, 0.2, true)
    if moved.y < state.vy and state.vy > 0 then
      state.onGround = true
    elseif moved.y ~= 0 then
      state.onGround = false
    end
    state.vy = moved.y
    self:SetX(moved.x * dt, true)
    self:SetY(moved.y * dt, true)
    if state.onGround then rideCarriers(self) end
    state.row = (vx ~= 0 and state.onGround) and 1 or (state.onGround and 0 or 2)
    state.frameTime = state.frameTime + dt
    if state.frameTime >= 1.4 then
      state.frameTime, state.frame = 0, (state.frame + 1) % 4
    end
  end

  function hero:OnRender()
    if state.hurt > 0 and math.floor(state.hurt / BLINK_TIME) % 2 == 1 then return end
    local camera = g_camera.GetPosition()
    local frame = state.row == 0 and 0 or state.frame % 2
    sheet:SetClip(frame * 16, state.row * 32, 16, 32)
    sheet:SetFlip(state.look)
    sheet:Render({ x = self:GetX() - camera.x - 4, y = self:GetY() - camera.y - 15 })
  end

  function hero:OnNotifyDamage(source, amount)
    if amount < 0 then
      self:SetHealth(math.min(20, self:GetHealth() - amount))
    elseif state.hurt <= 0 then
      if not self:GetImmune() then self:SetHealth(self:GetHealth() - amount) end
      state.hurt = HURT_TIME
      state.vy, state.onGround = KNOCK_UP, false
    end
  end

  function hero:OnMakeJump(speed)
    state.vy, state.onGround = speed, false
  end

  function hero:OnKill()
    g_console.print("Demo level: the scripted hero is gone")
  end

  return hero
end

function onSummonPlayer(x, y, id)
  makeScriptedHero(x, y)
end

function start()
  level.frames = 0
  keepViewOnMap()
  g_level.FadeInBGM(0.05)
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, g_level.GetPlayerId())
  end
  -- Without a boss to beat the level runs until it is left from the pause
  -- menu; with one, beating it ends the level.
  if not g_level.IsBossCreated() then
    g_level.setBossChecks(false)
  end
  g_console.print("Demo level: start")
end

function update(dt)
  level.frames = level.frames + 1
  turnCrate(dt)
  changeMood(dt)
end

function reset()
  level.deaths = level.deaths + 1
  g_console.print("Demo level: the hero fell, back to the checkpoint")
end

-- The map's enemy has no class of its own in this build: the spot stays
-- empty, and the script says so.
function onMakeMonster(x, y, name)
  g_console.print("Demo level: no enemy made for " .. name)
  return true
end

function finish()
  if mood.changed then g_level.ChangeCollorPallete("pallet:1.txt") end
  g_console.print("Demo level: finished after " .. level.frames .. " frames")
end
