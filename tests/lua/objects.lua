-- Object tables: what they hold, fields through "data", and when the
-- objects behind them are deleted.
local t = require("support.luatest")

t.case("an object table holds id, type, data and __self, and is booked under its id", function()
  local timer = Timer()
  local keys = {}
  for key in pairs(timer) do keys[#keys + 1] = key end
  table.sort(keys)
  t.eq(table.concat(keys, ","), "__self,data,id,type", "keys")
  t.eq(timer.type, "class Timer", "type")
  t.eq(t.booked(timer.id), timer, "booked table")
  t.eq(rawget(timer.data, "__self"), timer.__self, "the proxy shares the handle")
  timer:destroy()
end)

t.case("fields are read and written through data only", function()
  local timer = Timer()
  t.eq(timer.data.m_time, 0, "a new timer's m_time")
  timer.data.m_time = 5
  t.eq(timer:Get(), 5, "Get after writing m_time")
  timer:SetDuration(3)
  timer:Restart()
  timer:Update(1)
  t.eq(timer.data.m_time, 2, "m_time after Update")
  t.eq(timer.m_time, nil, "m_time without data")
  t.eq(timer.data.nothing, nil, "a name that is no field")
  timer.data.nothing = 4
  t.eq(timer.data.nothing, nil, "a write to a name that is no field is dropped")
  t.eq(rawget(timer.data, "nothing"), nil, "and not stored raw")
  t.eq(timer.data[1], nil, "a number key names no field")
  g_test.Mark()
  timer.data.m_time = nil
  t.eq(timer.data.m_time, -1, "nil written to a float field reads as the reader's default")
  t.eq(t.logged("[LuaBase][Warning]Argument"), 1, "the nil warning\n" .. t.log())
  -- Classes without fields answer nil for every name.
  local sprite = Sprite()
  t.eq(sprite.data.m_time, nil, "a Sprite has no m_time")
  sprite.data.m_time = 3
  t.eq(sprite.data.m_time, nil, "and keeps none")
  timer:destroy()
  sprite:destroy()
end)

t.case("two destroys delete a script-made object; its tables then reach nothing", function()
  t.collect()
  local before = g_test.Live("Timer")
  local timer = Timer()
  local data = timer.data
  timer:destroy()
  t.eq(t.booked(timer.id), nil, "destroy unbooks the table")
  t.eq(timer:Get(), 0, "still alive after one destroy")
  t.eq(g_test.Live("Timer"), before + 1, "alive")
  timer:destroy()
  t.eq(g_test.Live("Timer"), before, "deleted by the second destroy")
  timer:destroy()
  t.eq(g_test.Live("Timer"), before, "a third destroy does nothing")
  g_test.Mark()
  t.eq(timer:Get(), 0, "a value method answers its zero value")
  t.eq(timer:HasFinished(), false, "a flag method answers false")
  t.raises(function() timer:SetDuration(1) end,
           "[LUA]Could not call function because self reference is a nullpointer.", "a void method")
  t.eq(data.m_time, nil, "the field reads nil")
  data.m_time = 4
  t.eq(t.logged("[Timer,float>::Index] [LUA]Requesting field m_time where its userdata is nullptr."), 1,
       "read line\n" .. t.log())
  t.eq(t.logged("[Timer,float>::Newindex] [LUA]Setting field m_time where its userdata is nullptr."), 1,
       "write line\n" .. t.log())
  timer, data = nil, nil
  t.collect()
  t.eq(g_test.Live("Timer"), before, "the collection releases nothing more")
end)

t.case("destroy then the collection of the last table deletes once; without destroy it lives on", function()
  t.collect()
  local before = g_test.Live("Stopwatch")
  local kept = Stopwatch()
  local dropped = Stopwatch()
  dropped:destroy()
  dropped = nil
  t.collect()
  t.eq(g_test.Live("Stopwatch"), before + 1, "the destroyed one is gone, the other lives")
  -- Unbooked without destroy: the collection leaves one count, so the
  -- watch lives until Lua closes.
  for _, objects in pairs(__REFS) do
    if type(objects) == "table" then objects[kept.id] = nil end
  end
  kept = nil
  t.collect()
  t.eq(g_test.Live("Stopwatch"), before + 1, "collected without destroy: alive to the close")
end)

t.done()
