-- MovingBlock, QuickTimeEventBlock and g_maker in the real program: with no
-- pool for their class they make nothing (g_maker's two block makers raise
-- instead), in the demo level they make the blocks, bosses and enemies that
-- the level's pools take.
local t = require("support.luatest")
local scene = require("support.scene")

local NULL_REFERENCE = "[LUA] on RegisterObject, null reference."
-- g_maker's two makers that answer the table of a script class.
local blockMakers = {
  { "g_maker.MovingBlock", function() return g_maker.MovingBlock(32, 32, 0, 1, "floater") end },
  { "g_maker.QuickTimeEventBlock", function() return g_maker.QuickTimeEventBlock(64, 80) end },
}

g_test.Step(2)

t.case("without pools nothing is made; g_maker's block makers raise", function()
  t.eq(MovingBlock(16, 32, { x = 1, y = 0 }, "small"), nil, "MovingBlock")
  t.eq(QuickTimeEventBlock(40, 80), nil, "QuickTimeEventBlock")
  for _, maker in ipairs(blockMakers) do
    t.raises(maker[2], NULL_REFERENCE, maker[1])
  end
  t.eq(g_maker.CollisionBlock(0, 0), nil, "g_maker.CollisionBlock")
  t.eq(g_maker.Brittle(0, 0), nil, "g_maker.Brittle")
  t.eq(g_maker.Bullet({ x = 0, y = 0 }, nil, { x = 1, y = 0 }), nil, "g_maker.Bullet")
end)

t.eq(scene.Level(), 0, "the level runs")
g_level.setBossChecks(false)
-- Past the level's ready countdown, from which on its objects update.
g_test.Step(300)

t.case("a moving platform and its duration", function()
  local p = MovingBlock(10.9, -3.7, { x = 1, y = 0 }, "small")
  t.truthy(p, "made")
  t.eq(p:GetDuration(), -1, "no countdown")
  t.eq(p.GetX, nil, "no shared game-object methods")
  t.eq(p.data.anything, nil, "no fields")
  t.raises(function() p:SetDuration(5) end, "[LUA]Too few arguments on function SetDuration. Needs 2 got 1",
           "SetDuration without add")
  t.eq(p:GetDuration(), -1, "the duration unchanged")
  p:SetDuration(5, true)
  t.eq(p:GetDuration(), 4, "added to -1")
  p:SetDuration(20, false)
  g_test.Step(3)
  local left = p:GetDuration()
  t.truthy(left < 20 and left > 19, "counting down: " .. left)
  p:SetDuration(0, false)
  g_test.Step(1)
  t.eq(p:GetDuration(), -1, "breaking")
  g_test.Mark()
  local q = MovingBlock(16, 32, { x = 0, y = 0 })
  t.truthy(q, "made without a kind")
  t.eq(t.logged("is nil on"), 1, "one nil warning:\n" .. t.log())
  -- The level's platforms leave few places: this one's goes again.
  GameObject(q.id):Kill()
end)

t.case("a scripted trigger and its events", function()
  local q = QuickTimeEventBlock(40, 80)
  t.truthy(q, "made")
  local box = q:GetBox()
  t.eq(box.x .. "," .. box.y .. "," .. box.w .. "," .. box.h, "40,80,16,16", "box")
  t.eq(q:IsDead(), false, "alive")
  for _, field in ipairs({ "ExtraX", "ExtraY", "storeInt", "showCb", "stateId" }) do
    t.eq(q.data[field], 0, field)
  end
  t.eq(q:Register(), nil, "Register without a call")
  local seen = {}
  function q:call(value, event)
    seen[#seen + 1] = event .. ":" .. value .. ":" .. self.data.showCb
  end
  -- showCb is a one-byte flag: any number but 0 sets it, and it reads 1.
  for _, set in ipairs({{300, 1}, {-1, 1}, {0, 0}, {256, 1}}) do
    q.data.showCb = set[1]
    t.eq(q.data.showCb, set[2], "showCb after " .. set[1])
  end
  q.data.showCb = 1
  q.data.storeInt = 9
  q:Register()
  t.eq(seen[1], "0:1:0", "Register calls it once, showCb cleared")
  t.eq(q.data.storeInt, 9, "storeInt kept")
  seen = {}
  g_test.Step(2)
  local frames, draws = 0, 0
  for _, s in ipairs(seen) do
    if s:sub(1, 2) == "2:" then frames = frames + 1 end
    if s == "3:0:0" then draws = draws + 1 end
  end
  t.truthy(frames > 0 and draws > 0, "frame and draw events: " .. table.concat(seen, " "))
  q:SetX(5, true)
  t.eq(q:GetX(), 45, "SetX adds")
  q:SetX(5)
  t.eq(q:GetX(), 5, "SetX sets")
  t.eq(q:Is(q:GetX()), false, "Is compares the type number")
  q:Kill()
  t.eq(q:IsDead(), true, "killed")
  seen = {}
  g_test.Step(2)
  t.eq(#seen, 0, "no more events")
end)

t.case("g_maker's blocks are object tables", function()
  local p = g_maker.MovingBlock(32, 32, 0, 1, "floater")
  t.truthy(p, "a platform")
  t.eq(p:GetDuration(), -1, "a MovingBlock table")
  local q = g_maker.QuickTimeEventBlock(64, 80)
  t.eq(q:GetWidth(), 16, "a QuickTimeEventBlock table")
  local c = g_maker.CollisionBlock(48, 16)
  t.eq(c:GetX() .. "," .. c:GetY() .. "," .. c:GetWidth(), "48,16,16", "a collision block")
  t.truthy(g_maker.Brittle(64, 16), "a brittle block")
  q:Kill()
  GameObject(p.id):Kill()
end)

t.case("a full pool: g_maker's block makers raise after the pool's line", function()
  for _, maker in ipairs(blockMakers) do
    local made, ok, result = {}, true, nil
    g_test.Mark()
    for _ = 1, 16 do
      ok, result = pcall(maker[2])
      if not ok then break end
      made[#made + 1] = result
    end
    t.eq(ok, false, maker[1] .. " raised once the pool was full")
    t.truthy(string.find(tostring(result), NULL_REFERENCE, 1, true), maker[1] .. " raised " .. tostring(result))
    t.eq(t.logged("Maximum pool reached"), 1, maker[1] .. ": the pool's line\n" .. t.log())
    for _, block in pairs(made) do GameObject(block.id):Kill() end
  end
end)

t.case("g_maker and handed objects take the class global a script put in place", function()
  local Moving, Trigger, Plain = MovingBlock, QuickTimeEventBlock, GameObject
  local function derived(base)
    local class = setmetatable({}, {__index = base})
    function class:Kind() return "derived" end
    return class
  end
  local DerivedMoving, DerivedTrigger, DerivedPlain = derived(Moving), derived(Trigger), derived(Plain)
  MovingBlock, QuickTimeEventBlock, GameObject = DerivedMoving, DerivedTrigger, DerivedPlain
  local p = g_maker.MovingBlock(32, 48, 0, 1, "floater")
  local q = g_maker.QuickTimeEventBlock(64, 96)
  -- A block no script has seen yet in this state: handed over afresh.
  local c = g_maker.CollisionBlock(80, 16)
  MovingBlock, QuickTimeEventBlock, GameObject = Moving, Trigger, Plain
  t.truthy(p and q and c, "all three made")
  t.truthy(rawequal(getmetatable(p), DerivedMoving), "the platform's class")
  t.eq(p:Kind() .. "," .. p:GetDuration(), "derived,-1", "its own function and the class's")
  t.truthy(rawequal(getmetatable(q), DerivedTrigger), "the trigger's class")
  t.eq(q:Kind() .. "," .. q:GetWidth(), "derived,16", "its own function and the class's")
  t.truthy(rawequal(getmetatable(c), DerivedPlain), "a handed object's class")
  t.eq(c:Kind() .. "," .. c:GetX(), "derived,80", "its own function and the class's")
  GameObject(p.id):Kill()
  q:Kill()
  -- A global that is no table: the class's own table.
  MovingBlock, QuickTimeEventBlock, GameObject = 5, "text", nil
  p, q, c = g_maker.MovingBlock(32, 64, 0, 1, "floater"), g_maker.QuickTimeEventBlock(64, 112), g_maker.CollisionBlock(96, 16)
  GameObject = false
  local d = g_maker.CollisionBlock(112, 16)
  MovingBlock, QuickTimeEventBlock, GameObject = Moving, Trigger, Plain
  t.truthy(p and q and c and d, "all four made")
  t.truthy(rawequal(getmetatable(p), Moving), "a platform, with a number")
  t.truthy(rawequal(getmetatable(q), Trigger), "a trigger, with a text")
  t.truthy(rawequal(getmetatable(c), Plain) and rawequal(getmetatable(d), Plain), "handed objects, with nil and false")
  t.eq(p:GetDuration() .. "," .. q:GetX() .. "," .. c:GetX() .. "," .. d:GetX(), "-1,64,96,112", "with their methods")
  GameObject(p.id):Kill()
  q:Kill()
end)

t.case("g_maker's bosses", function()
  g_maker.ClearActiveBoss()
  t.eq(g_maker.GetActiveBoss(), nil, "cleared")
  local made
  function onMakeBoss(x, y, name, extra)
    if name ~= "mine" then return false end
    made = LuaBoss(x, y)
    return true
  end
  local boss = g_maker.MakeBoss(40, 60, "mine")
  t.eq(boss, made, "the script's boss")
  t.eq(g_maker.SetActiveBoss(boss), true, "a boss is a boss")
  t.eq(g_maker.GetActiveBoss(), boss, "active")
  t.eq(g_maker.SetActiveBoss(g_player.GetObject()), false, "the hero is no boss")
  t.eq(g_maker.SetMainBoss(nil), false, "nil is no boss")
  t.eq(g_maker.MakeBoss(40, 60, "theirs"), nil, "a boss is active: nothing")
  g_maker.ClearActiveBoss()
  -- The level has one place for the placeholder: once it is taken (by the
  -- map's boss or here), a second one finds none.
  local first = g_maker.MakeBoss(40, 60, "theirs", true)
  g_maker.ClearActiveBoss()
  g_test.Mark()
  t.eq(g_maker.MakeBoss(40, 60, "theirs", true), nil, "no place for the placeholder")
  t.eq(t.logged("So its empty"), 1, "the factory's line:\n" .. t.log())
  onMakeBoss = nil
  made:Kill()
  if first then first:Kill() end
  g_maker.ClearActiveBoss()
end)

t.case("g_maker's creatures go to onMakeMonster", function()
  local asked
  function onMakeMonster(x, y, name, a, b)
    asked = x .. "," .. y .. "," .. name
    return LuaMonster(x, y) ~= nil
  end
  t.eq(g_maker.CreateCreature(3, 4, "scripted"), nil, "a script's enemy is no result")
  t.eq(asked, "48,64,scripted", "pixels")
  -- A cell past the largest pixel position wraps as a 32-bit word does.
  g_maker.CreateCreature(2 ^ 31, -2 ^ 31, "scripted")
  t.eq(asked, "-16,0,scripted", "wrapped pixels")
  onMakeMonster = nil
end)

t.done()
