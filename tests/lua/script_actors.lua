-- LuaMonster and LuaBoss in the real program: what they are made with,
-- their fields, every callback whatever it answers, the damage paths, the
-- score, death, slot reuse and the boss's fills and combo lock.
local t = require("support.luatest")
local scene = require("support.scene")

g_test.Step(2)

t.case("outside a level no enemy or boss is made", function()
  t.eq(LuaMonster(10, 20), nil, "LuaMonster")
  t.eq(LuaBoss(40, 60), nil, "LuaBoss")
end)

t.eq(scene.Level(), 0, "the level runs")
-- Nothing here may end the level.
g_level.setBossChecks(false)

-- The answers a callback can give, and whether each takes the event over.
local answers = {
  { name = "true", fn = function() return true end, claims = true },
  { name = "false", fn = function() return false end, claims = false },
  { name = "nil", fn = function() end, claims = false },
  { name = "an error", fn = function() error("on purpose") end, claims = false },
}

-- Standing on the ledge by the mole's den: its box (x, y - 16, 12, 24)
-- rests on the ground's top at 96.
local function monster()
  local m = LuaMonster(440, 88)
  t.truthy(m, "a monster in the level's pool")
  return m
end

t.case("a fresh enemy's fields, and what writing them stores", function()
  g_test.Mark()
  local m = LuaMonster()
  t.eq(m:GetX() .. "," .. m:GetY(), "-1,-17", "no arguments: the box at (-1, -17)")
  t.eq(t.logged("is nil on"), 2, "two nil warnings:\n" .. t.log())
  m:Kill()
  m = LuaMonster(5, 6, 7)
  t.eq(m:GetX() .. "," .. m:GetY(), "6,-9", "the last two arguments count")
  local d = m.data
  t.eq(d.health, 3, "health")
  t.eq(d.dir, 1, "dir")
  t.eq(d.todo, 0, "todo")
  t.eq(d.sx, 0, "sx")
  t.eq(d.fallSpeed, 3, "fallSpeed")
  t.eq(d.fxDeadMob, 1, "fxDeadMob")
  t.eq(d.fxDeadMobIsBig, false, "fxDeadMobIsBig")
  t.eq(d.canCombo, false, "canCombo")
  t.eq(m.health, nil, "no field on the table itself")
  t.eq(d.sprite, nil, "the sheets are no fields")
  t.eq(m:Is(1337), false, "not comboable")
  d.canCombo = 0
  t.eq(m:Is(1337), true, "0 is true in Lua")
  d.health = 2.9
  t.eq(d.health, 2, "cut toward zero")
  d.health = -0.5
  t.eq(m:IsDead(), true, "health 0 is dead")
end)

-- Each callback with a way to see whether it took the event over.
local callbacks = {
  { name = "OnUpdate", run = function(m)
      local before = m.data.jumpspeed
      m:Update(0.1)
      return m.data.jumpspeed == before
    end },
  { name = "OnNotifyDamage", run = function(m)
      m:NotifyDamage(nil, 1)
      return m.data.health == 3
    end },
  { name = "OnDamaged", run = function(m)
      m:NotifyDamage(nil, 1)
      return m.data.health == 3
    end },
  { name = "OnDie", run = function(m)
      m.data.health = 1
      m:NotifyDamage(nil, 1)
      return m.data.todo ~= 7
    end },
  -- A failing OnAttack ends the attack too.
  { name = "OnAttack", errorClaims = true, run = function(m)
      m.data.Attacking, m.data.Attacked = true, false
      m:Update(0.1)
      return m.data.Attacked
    end },
}

for _, callback in ipairs(callbacks) do
  for _, answer in ipairs(answers) do
    t.case(callback.name .. " answering " .. answer.name, function()
      local m = monster()
      m[callback.name] = answer.fn
      local claims = answer.claims or (answer.name == "an error" and callback.errorClaims == true)
      t.eq(callback.run(m), claims, "taken over")
      m:Kill()
    end)
  end
end

t.case("the told callbacks get their arguments", function()
  local m = monster()
  local seen = {}
  function m:OnChangeDir(r) seen[#seen + 1] = "turn " .. r.x .. "," .. r.y .. "," .. r.w .. "," .. r.h end
  function m:OnAnimationEnd() seen[#seen + 1] = "end" end
  function m:Attack() seen[#seen + 1] = "attack" end
  function m:OnPrepareAttackIdle() seen[#seen + 1] = "idle" end
  m.data.changedirDelay = 0
  m.data.SprDelay = 0
  m.data.todo = 4
  m:Update(0.1)
  t.eq(table.concat(seen, " "), "end attack idle", "the wind-up's animation end")
  seen = {}
  m.data.todo = 0
  m:Update(0.1)
  t.eq(seen[1], "turn " .. (m:GetX() - 48 - 0) .. "," .. (m:GetY() - 16) .. ",48,12", "the turn rectangle on the left")
  m:Kill()
end)

t.case("MyBehavior moves the enemy through its sx field", function()
  local m = monster()
  local checks = {}
  function m:MyBehavior(dt, sx, sy)
    checks[#checks + 1] = self.data.checkDelay
    self.data.sx = 10
  end
  m.data.ignoreGround, m.data.ignoreGravity = true, true
  local x = m:GetX()
  m:Update(0.1)
  t.near(m:GetX(), x + 1, 1e-4, "moved by sx * dt")
  t.near(checks[1], -0.1, 1e-6, "checkDelay counted down first")
  m:Kill()
end)

t.case("the dash blow reaches only OnNotifyDamage; a killing hit scores, Kill does not", function()
  local m = monster()
  local seen = {}
  function m:OnNotifyDamage(source, amount) seen[#seen + 1] = "notify " .. amount end
  function m:OnDamaged(source, amount) seen[#seen + 1] = "damaged " .. amount end
  function m:OnDie() seen[#seen + 1] = "die"; return true end
  m:NotifyDamage(nil, 9999)
  t.eq(table.concat(seen, " "), "notify 9999", "no OnDamaged")
  t.eq(m.data.health, 3, "no health lost")
  t.eq(m.data.blinkDuration, 0, "no flash")
  seen = {}
  m:NotifyDamage(nil, 3)
  t.eq(table.concat(seen, " "), "notify 3 damaged 3 die", "a killing hit")
  t.eq(m.data.blinkDuration, 0.5, "it flashed")
  seen = {}
  m:NotifyDamage(nil, 0)
  t.eq(table.concat(seen, " "), "notify 0 damaged 0 die", "a dead enemy dies again")
  local k = monster()
  function k:OnDie() seen[#seen + 1] = "killed" end
  seen = {}
  k:Kill()
  t.eq(k:IsDead(), true, "dead")
  t.eq(#seen, 0, "no OnDie for Kill")
end)

t.case("a new enemy in a dead one's slot takes over its id and its booking", function()
  local first = monster()
  local id = first.id
  first:Kill()
  local second = monster()
  t.eq(second.id, id, "the same slot")
  t.eq(t.booked(id), second, "the new table is booked")
  t.eq(first:IsDead(), false, "the old table reaches the new enemy")
  second:Kill()
end)

t.case("no place left in the pool gives nil", function()
  local made = {}
  for i = 1, 8 do made[i] = monster() end
  g_test.Mark()
  t.eq(LuaMonster(440, 88), nil, "a ninth")
  t.eq(t.logged("Maximum pool reached"), 1, "the pool's line:\n" .. t.log())
  for _, m in ipairs(made) do m:Kill() end
end)

t.case("SetAsHeavy and SetSprite", function()
  local m = monster()
  m:SetAsHeavy()
  m:SetSprite(Sprite("kestrun:scriptbot.png"))
  t.eq(m.data.health, 3, "nothing else changes")
  m:Kill()
end)

-- The boss.
local function boss()
  local b = LuaBoss(400, 60)
  t.truthy(b, "a boss in the level's pool")
  return b
end

t.case("a fresh boss", function()
  local b = LuaBoss(40, 60)
  t.eq(b:GetX() .. "," .. b:GetY() .. "," .. b:GetWidth() .. "," .. b:GetHeight(), "40,60,16,21", "box")
  t.eq(b:GetHealth(), 1, "health")
  t.eq(b:GetBehaviorId(), -1, "state")
  t.eq(b:GetMasterBehaviorId(), 0, "phase")
  t.eq(b:GetCanCombo(), false, "combo")
  t.eq(b:Is(1337), false, "not comboable")
  b:SetCanCombo(true)
  t.eq(b:Is(1337), true, "comboable")
  b.data.perspective = 5
  t.eq(b:hasPerspective(), 5, "perspective")
  b.data.health = 3.7
  t.eq(b:GetHealth(), 3, "cut toward zero")
  b:Kill()
end)

t.case("the boss's damage path", function()
  local rows = {
    { what = "before the fight", phase = 0, amount = 3, seen = "" },
    { what = "the dash blow", phase = 3, amount = 9999, seen = "" },
    { what = "no OnPrepareDamage", phase = 3, amount = 3, prepare = nil, seen = "" },
    { what = "OnPrepareDamage without an answer", phase = 3, amount = 3, prepare = function() end,
      seen = "prepare notify" },
    { what = "OnPrepareDamage false", phase = 3, amount = 3, prepare = function() return false end,
      seen = "prepare" },
    { what = "OnPrepareDamage failing", phase = 3, amount = 3, prepare = function() error("on purpose") end,
      seen = "prepare notify" },
    { what = "immune", phase = 3, amount = 3, immune = true, prepare = function() return true end,
      seen = "prepare" },
  }
  for _, row in ipairs(rows) do
    local b = boss()
    local seen = {}
    b:SetMasterBehaviorId(row.phase)
    b:SetImmune(row.immune == true)
    if row.prepare then
      b.OnPrepareDamage = function(self, source, amount)
        seen[#seen + 1] = "prepare"
        return row.prepare()
      end
    end
    function b:OnNotifyDamage(source, amount)
      seen[#seen + 1] = "notify"
      self:SetHealth(self:GetHealth() - amount)
    end
    b:NotifyDamage(nil, row.amount)
    t.eq(table.concat(seen, " "), row.seen, row.what)
    b:Kill()
  end
end)

t.case("Kill clears forcedAlive and calls OnKill once", function()
  local b = boss()
  local kills = 0
  function b:OnKill() kills = kills + 1 end
  b.data.forcedAlive = true
  b:SetHealth(0)
  t.eq(b:IsDead(), false, "held alive")
  b:Kill()
  t.eq(b:IsDead(), true, "dead")
  t.eq(kills, 1, "OnKill")
end)

t.case("a combo on a locked boss stops its update until the lock is off", function()
  local b = boss()
  local seen = {}
  function b:OnUpdate(dt) seen[#seen + 1] = "update" end
  function b:OnComboUpdate(dt, state) seen[#seen + 1] = "combo " .. state end
  b:SetCanCombo(true)
  g_level.SetComboStatus_target(b)
  g_level.SetComboState(1)
  b:Update(0.1)
  t.eq(table.concat(seen, " "), "combo 1", "locked")
  t.eq(b:GetCanCombo(), false, "the combo flag is cleared")
  seen = {}
  b:SetComboLock(false)
  b:Update(0.1)
  t.eq(table.concat(seen, " "), "combo 1 update", "unlocked")
  g_level.SetComboState(7)
  b:Update(0.1)
  t.eq(b:GetBehaviorId(), 66, "the final stage")
  g_level.SetComboState(0)
  g_level.SetComboStatus_target(nil)
  b:Kill()
end)

-- Runs frames until the boss's state is 3 (or gives up).
local function untilResting(b)
  for _ = 1, 600 do
    if b:GetBehaviorId() == 3 then return true end
    g_test.Step(1)
  end
  return false
end

t.case("the fills", function()
  local rows = {
    { state = 2, from = 15, phase = 3, bossHealth = 20 },
    { state = 5, from = 15, phase = 0, bossHealth = 20 },
    { state = 2, from = 30, phase = 3, bossHealth = 20 },
    { state = 4, from = 15, phase = 3, bossHealth = 15, heroHealth = 20 },
  }
  for _, row in ipairs(rows) do
    local b = boss()
    local updates = 0
    function b:OnUpdate() updates = updates + 1 end
    g_player.SetHealth(12)
    b:SetHealth(row.from)
    b:SetBehaviorId(row.state)
    g_test.Mark()
    t.truthy(untilResting(b), "state " .. row.state .. " ends")
    t.eq(updates, 0, "no OnUpdate during the fill")
    t.eq(t.logged("Activated lua"), 1, "one line:\n" .. t.log())
    t.eq(b:GetHealth(), row.bossHealth, "the boss's health")
    t.eq(b:GetMasterBehaviorId(), row.phase, "the phase")
    if row.heroHealth then t.eq(g_player.GetHealth(), row.heroHealth, "the hero's health") end
    t.eq(g_maker.GetActiveBoss(), b, "the active boss")
    g_test.Step(2)
    t.truthy(updates > 0, "OnUpdate from then on")
    b:Kill()
  end
end)

t.done()
