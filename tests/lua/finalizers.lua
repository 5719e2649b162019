-- A script's finalizer (a proxy's "__gc") runs wherever the collector
-- steps, in Lua's own code and in the engine's; here it steps at every
-- allocation. Whatever the finalizer does, calls keep their own errors,
-- its error is reported like any other script error, the frame goes on,
-- and nothing made for a script is lost.
local t = require("support.luatest")

g_test.Step(2)
local menu = LuaGameState()
local updates = 0
function menu:OnUpdate() updates = updates + 1 end
menu:Setup()
g_test.Step(2)
local object = LuaObject(10, 20)

-- Runs body while a finalizer running `action` is pending at every step of
-- the collector, and the collector steps at every allocation; answers what
-- pcall(body) answers.
local function underFinalizer(action, body)
  local armed = true
  local function arm()
    -- Held while its finalizer is set: the collector would take it
    -- without one before.
    local proxy = newproxy(true)
    getmetatable(proxy).__gc = function()
      if armed then
        arm()
        action()
      end
    end
  end
  local pause = collectgarbage("setpause", 0)
  local stepmul = collectgarbage("setstepmul", 1000000000)
  -- The pause counts from the end of a cycle.
  collectgarbage()
  arm()
  local results = {pcall(body)}
  armed = false
  collectgarbage("setpause", pause)
  collectgarbage("setstepmul", stepmul)
  t.collect()
  return unpack(results)
end

local function failing()
  error("the finalizer broke")
end

local cases = {
  {
    name = "a call raises its own error, whatever a finalizer runs while it is raised",
    action = function() pcall(object.SetX, object) end,
    body = function() return object:Is() end,
    check = function(ok, message)
      t.eq(ok, false, "Is without a type fails")
      t.eq(message, "[LUA]Too few arguments on function Is. Needs 1 got 0", "and says so")
    end,
  },
  {
    name = "a finalizer's error in a frame is logged and the frame goes on",
    action = failing,
    body = function() return g_test.Step(1) end,
    check = function(ok, stepped)
      t.eq(ok, true, "the frame ran to its end")
      t.eq(stepped, 1, "one frame")
      t.truthy(t.logged("the finalizer broke") > 0, "the error logged\n" .. t.log())
      local before = updates
      g_test.Step(2)
      t.eq(updates, before + 2, "the state goes on")
    end,
  },
  {
    name = "a text made while a finalizer fails is not lost",
    action = failing,
    body = function()
      for _ = 1, 20 do pcall(Text, "made") end
    end,
    check = function(_, _, kept)
      t.eq(g_test.Kept("Text"), kept, "every text went with its table")
    end,
  },
}

for _, c in ipairs(cases) do
  t.case(c.name, function()
    t.collect()
    local kept = g_test.Kept("Text")
    g_test.Mark()
    local ok, result = underFinalizer(c.action, c.body)
    c.check(ok, result, kept)
  end)
end

-- The collection the engine runs when a state closes ("ClearInstances") is
-- cut short by a finalizer's error: the finalizers of the tables of the
-- state's objects are still to run when the objects go with the state.
t.case("a state closed while a finalizer fails leaves no table reaching its objects", function()
  local closing = LuaGameState()
  closing:Setup()
  g_test.Step(2)
  for i = 1, 5 do
    local object = LuaObject(10 * i, 10)
    object.OnUpdate = function() end
    object.data.forceUpdate = true
  end
  g_test.Step(2)
  g_test.Mark()
  collectgarbage("stop")
  ;(function()
    local proxy = newproxy(true)
    getmetatable(proxy).__gc = function() error("the finalizer broke on close") end
  end)()
  closing.data.canClose = true
  local ok = pcall(g_test.Step, 5)
  collectgarbage("restart")
  t.eq(ok, true, "the frames ran")
  t.truthy(t.logged("the finalizer broke on close") > 0, "the error logged\n" .. t.log())
  t.collect()
  t.eq(closing.data.canClose, nil, "the closed state's table reaches nothing")
  local before = updates
  g_test.Step(2)
  t.eq(updates, before + 2, "the state below goes on")
end)

t.done()
