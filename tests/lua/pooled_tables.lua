-- Object tables of pooled objects: when a slot is reused, the tables of
-- its earlier object reach nothing and the new object gets tables of its own.
local t = require("support.luatest")

g_test.Step(2)
local menu = LuaGameState()
menu:Setup()
g_test.Step(2)

t.case("a reused slot gives a new table; the old ones reach nothing", function()
  local first = LuaObject(3, 4)
  local id, slot = first.id, first:GetPoolIndex()
  local data = first.data
  -- A GameObject table made from the reference takes the first one's place
  -- in the registry.
  local plain = GameObject(first:GetMyRef())
  t.eq(t.booked(id), plain, "booked in place of the constructor's table")
  first:Kill()
  local placed = {}
  function plain:OnNotifyInPool(index) placed[#placed + 1] = index end
  local second = LuaObject(7, 8)
  t.eq(second.id, id, "the same slot")
  t.eq(second:GetPoolIndex(), slot, "the same index")
  t.truthy(not rawequal(second, first), "a new table")
  t.eq(second:GetX(), 7, "the new object")
  t.eq(t.booked(id), second, "booked in place of the old one")
  -- The old tables find no object any more.
  t.eq(first:GetX(), 0, "the old table")
  t.eq(plain:GetX(), 0, "a GameObject table of the old object")
  t.raises(function() first:SetX(1) end, "self reference is a nullpointer", "a void method of the old table")
  t.eq(data.active, nil, "the old data proxy")
  t.eq(second:GetX(), 7, "untouched by the old tables")
  -- The old table was still booked when the slot was filled: its hook ran.
  t.eq(#placed, 1, "the booked earlier table's OnNotifyInPool")
  t.eq(placed[1], slot, "with the slot")
  second:Kill()
end)

t.case("objects handed over by the pool are the booked tables, or new GameObject tables", function()
  local made = LuaObject(1, 1)
  local live = g_state.GetObjectFromPool(-1)
  local found = false
  for _, object in ipairs(live) do
    if rawequal(object, made) then found = true end
  end
  t.truthy(found, "the constructor's table is handed over")
  made:Kill()
  t.eq(#g_state.GetObjectFromPool(-1), 0, "dead objects are not handed over")
  local again = LuaObject(2, 2)
  -- Unbooked by destroy: the next hand-over makes a GameObject table.
  again:destroy()
  local handed = g_state.GetObjectFromPool(-1)[1]
  t.eq(handed.type, "class GameObject", "a new GameObject table")
  t.eq(handed.id, again.id, "of the same object")
  t.eq(rawequal(g_state.GetObjectFromPool(-1)[1], handed), true, "and the same one next time")
  again:Kill()
end)

-- A hook may make objects in its own pool, also while a query has the
-- pool's lists built: the list holds what the build found, the next one
-- holds them all.
t.case("an OnIsDead that makes objects while a query builds the lists", function()
  local maker = LuaObject(5, 5)
  local making, asks = false, 0
  -- Each of its first two asks makes 100.
  function maker:OnIsDead()
    if not making and asks < 2 then
      making, asks = true, asks + 1
      for _ = 1, 100 do LuaObject(5, 5) end
      making = false
    end
    return false
  end
  local hits = g_collision.GetCollidingObjects(maker, -1, false)
  t.truthy(#hits <= 200, "the others at most: " .. #hits)
  local listed = g_state.GetObjectFromPool(-1)
  t.eq(#listed, 201, "the next list")
  for _, object in ipairs(listed) do object:Kill() end
end)

-- The script side's records of an object go with the object, whatever
-- tables scripts still hold of it: when its slot takes another object, and
-- when its state closes with its pools.
t.case("a reused slot drops the records of the object it held", function()
  -- A state of its own: slots no object has held yet.
  local state = LuaGameState()
  state:Setup()
  g_test.Step(2)
  t.collect()
  local before = {LuaObject = g_test.Kept("LuaObject"), GameObject = g_test.Kept("GameObject")}
  local first = LuaObject(3, 4)
  first:Kill()
  -- The first one's table is still booked when its slot is filled.
  local second = LuaObject(7, 8)
  t.eq(second.id, first.id, "the same slot")
  -- Booked in place of the second one's table: no LuaObject table is left.
  local plain = GameObject(second.id)
  first, second = nil, nil
  t.collect()
  t.eq(g_test.Kept("LuaObject"), before.LuaObject, "no LuaObject record of either")
  plain:Kill()
  local third = LuaObject(1, 1)
  t.eq(third.id, plain.id, "the same slot again")
  t.eq(g_test.Kept("GameObject"), before.GameObject, "no GameObject record of the second")
  state.data.canClose = true
  g_test.Step(2)
end)

t.case("records and memory stay flat across closed states full of objects", function()
  t.collect()
  local before = {LuaObject = g_test.Kept("LuaObject"), GameObject = g_test.Kept("GameObject")}
  local memory
  for round = 1, 3 do
    local state = LuaGameState()
    state:Setup()
    g_test.Step(2)
    -- Held past the close: each object's constructor table, and a
    -- GameObject table booked in its place.
    local held = {}
    for i = 1, 1500 do
      local object = LuaObject(i, i)
      held[#held + 1] = object
      held[#held + 1] = GameObject(object.id)
    end
    state.data.canClose = true
    g_test.Step(2)
    held = nil
    t.collect()
    t.eq(g_test.Kept("LuaObject"), before.LuaObject, "LuaObject records after round " .. round)
    t.eq(g_test.Kept("GameObject"), before.GameObject, "GameObject records after round " .. round)
    local now = collectgarbage("count")
    memory = memory or now
    t.truthy(now < memory + 64, string.format("Lua memory after round %d: %.0f KB, %.0f KB after the first", round,
                                              now, memory))
  end
end)

t.done()
