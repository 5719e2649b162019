-- The scripted level's script: its enemies and its boss are written here.
-- The map's "scriptbot" cells come to "onMakeMonster", which makes a
-- LuaMonster that walks at the hero, turns at walls and punches when close;
-- the level's boss "scriptboss" comes to "onMakeBoss", which makes a
-- LuaBoss that waits for the hero, fills its health bar, then walks at him
-- and raises its claws until its health runs out, which ends the level.
-- "start" adds a moving platform and a trigger that greets the hero.

local level = { frames = 0, bossAwake = false }
local mapWidth, screenWidth = 40 * 16, 160
local heroStart = { x = 40, y = 64 }

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, 0)
end

local function heroCentre()
  local r = g_player.getRect()
  return r.x + r.w / 2, r.y + r.h / 2
end

-- The enemy: every update it faces the hero when he is near and walks at
-- him; in reach it winds up (todo 4), and when its wind-up row ends its
-- punch runs for a while: a hero in front of its fist at the punch's start
-- is hit once. Its death is the native one, with a line.
local BOT_SPEED, BOT_SIGHT, BOT_REACH, PUNCH_TIME, PUNCH_DAMAGE = 2, 96, 14, 6, 2
local Bot = {}
-- Made as Bot(x, y): the class's constructor, with Bot as the table its
-- enemies' tables look their functions up in.
setmetatable(Bot, { __index = LuaMonster, __call = getmetatable(LuaMonster).__call })

function Bot:MyBehavior(dt, sx, sy)
  if self.data.checkDelay > 0 then
    return
  end
  local hx = heroCentre()
  local x = self:GetX() + self:GetWidth() / 2
  local distance = math.abs(hx - x)
  if distance > BOT_SIGHT then
    self.data.sx = self.data.dir == 0 and BOT_SPEED or -BOT_SPEED
    return
  end
  self.data.dir = hx < x and 1 or 0
  if distance < BOT_REACH and self.data.AttackDelay <= 0 then
    self.data.todo = 4
    self.data.sprY, self.data.sprX, self.data.MaxFrames = 0, 0, 1
    return
  end
  self.data.sx = self.data.dir == 0 and BOT_SPEED or -BOT_SPEED
end

function Bot:OnChangeDir(ahead)
  self.data.dir = self.data.dir == 0 and 1 or 0
  self.data.changedirDelay = self.data.masterchangedirDelay
end

function Bot:Attack()
  self.data.todo = 0
  self.data.Attacking, self.data.Attacked = true, false
  self.data.sprY, self.data.sprX, self.data.MaxFrames = 3, 0, 2
  self.punch = PUNCH_TIME
end

-- The box the fist sweeps, in front of the enemy's body.
function Bot:FistBox()
  local w = BOT_REACH
  local x = self.data.dir == 1 and self:GetX() - w or self:GetX() + self:GetWidth()
  return { x = x, y = self:GetY(), w = w, h = self:GetHeight() }
end

function Bot:OnAttack()
  if self.punch == PUNCH_TIME then
    local hero = g_player.GetObject()
    if hero and g_collision.IsColliding(self:FistBox(), g_player.getRect()) then
      hero:NotifyDamage(self, PUNCH_DAMAGE)
    end
  end
  self.punch = (self.punch or 0) - 1
  if self.punch > 0 then
    return false
  end
  self.data.AttackDelay = 10
  self.data.checkDelay = 2
  return true
end

function Bot:OnDie()
  g_console.print("Scripted level: an enemy broke apart")
  return false
end

function onMakeMonster(x, y, name)
  if name ~= "scriptbot" then
    return false
  end
  local bot = Bot(x, y)
  if not bot then
    return false
  end
  bot:SetSprite(Sprite("kestrun:scriptbot.png"))
  bot.data.health = 2
  bot.data.scorePerKill = 25
  return true
end

-- The boss: waits (state -1) until the hero comes within 112, then fills
-- its health (state 2, native); fights in state 3, walking at the hero,
-- and every few seconds raises its claws (state 10), when touching it
-- hurts twice as much. It takes one point per hit.
local WAKE, CRAB_SPEED, CLAW_EVERY, CLAW_TIME = 112, 1.5, 30, 12
local Crab = {}
setmetatable(Crab, { __index = LuaBoss, __call = getmetatable(LuaBoss).__call })

function Crab:OnUpdate(dt)
  local state = self:GetBehaviorId()
  local hx = heroCentre()
  local x = self:GetX() + self:GetWidth() / 2
  self.frameTime = (self.frameTime or 0) + dt
  if state == -1 then
    if g_player.GetObject() and math.abs(hx - x) <= WAKE then
      level.bossAwake = true
      -- Awake: the level fades its music out, and plays the boss fight's
      -- once the fill has started the fight.
      self:SetMasterBehaviorId(1)
      -- The way back is closed for the fight.
      g_maker.CollisionBlock(mapWidth - 16 * 12, 16 * 5)
      self:SetBehaviorId(2)
    end
  elseif state == 3 then
    self.clock = (self.clock or 0) + dt
    local step = (hx < x and -CRAB_SPEED or CRAB_SPEED) * dt
    self:SetX(step, true)
    self.look = hx < x and 1 or 0
    if self.clock >= CLAW_EVERY then
      self.clock = 0
      self.data.dmg = 4
      self:SetBehaviorId(10)
    end
  elseif state == 10 then
    self.clock = (self.clock or 0) + dt
    if self.clock >= CLAW_TIME then
      self.clock = 0
      self.data.dmg = 2
      self:SetBehaviorId(3)
    end
  end
end

function Crab:OnRender()
  local camera = g_camera.GetPosition()
  local state = self:GetBehaviorId()
  local row, frame = 0, math.floor((self.frameTime or 0) / 2) % 2
  if state == 3 then
    row, frame = 1, math.floor((self.frameTime or 0) / 1.5) % 4
  elseif state == 10 then
    row, frame = 2, 0
  elseif state == 66 then
    row, frame = 3, 0
  end
  self.sheet:SetClip(frame * 32, row * 32, 32, 32)
  self.sheet:SetFlip(self.look or 0)
  self.sheet:Render({ x = self:GetX() - camera.x - 8, y = self:GetY() - camera.y - 11 })
end

function Crab:OnPrepareDamage(source, amount)
  return amount > 0
end

function Crab:OnNotifyDamage(source, amount)
  self:SetHealth(self:GetHealth() - 1)
  g_level.MakePosition3DEffect({ x = self:GetX(), y = self:GetY() }, "sound:boom.wav")
  if self:GetHealth() <= 0 then
    g_maker.AnimatedParticle(self:GetX(), self:GetY(), 0, 0, "kestrun:fx explosao peq.png", 6, 1.0, 2)
  end
end

function Crab:OnKill()
  g_console.print("Scripted level: the boss was removed")
end

function onMakeBoss(x, y, name, extra)
  if name ~= "scriptboss" then
    return false
  end
  local crab = Crab(x, y)
  if not crab then
    return false
  end
  -- Its feet on the cell's floor.
  crab:SetY(y + 16 - crab:GetHeight())
  crab.sheet = Sprite("kestrun:scriptboss.png")
  return true
end

-- The level's own additions: a platform riding over the middle of the
-- hall, and a trigger near the start that greets the hero once.
local function addScriptedBlocks()
  g_maker.MovingBlock(16 * 26, 16 * 3, 1, 0, "small")
  local sign = QuickTimeEventBlock(16 * 5, 16 * 5)
  if not sign then
    return
  end
  function sign:call(value, event)
    if event == 1 then
      g_console.print("Scripted level: the hero stepped on the greeting")
      g_level.MakePosition3DEffect({ x = self:GetX(), y = self:GetY() }, "sound:blip.wav")
      self:Kill()
    end
  end
end

function begin(assets)
  g_console.print("Scripted level: begin")
end

function onLoad()
  keepViewOnMap()
end

function start()
  level.frames = 0
  keepViewOnMap()
  g_level.FadeInBGM(0.05)
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, g_level.GetPlayerId())
  end
  addScriptedBlocks()
  g_console.print("Scripted level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function reset()
  g_console.print("Scripted level: the hero fell, back to the start")
end

-- True lets the level end; the boss's own death pieces stay behind.
function onBossDeath()
  g_console.print("Scripted level: the boss is beaten")
  return true
end

function finish()
  g_console.print("Scripted level: finished after " .. level.frames .. " frames")
end
