#pragma once
// The Lua side of the script API harness (FuzzScriptApi.cpp). The chunk is
// run once, after every registration, with the harness's tools: step(n)
// runs up to n frames (a Lua error that comes out of one ends the
// process), cpuTime() answers the milliseconds of processor
// time the program's thread has used, fail(text) ends the
// process, standard is the set of the standard libraries' globals. It
// takes note of every C function reachable from the other globals (global
// functions, the functions of global tables and class tables, the class
// constructors) and of the globals as they are, and answers the function
// that runs one input:
//
//   - the globals and the global tables are put back as they were;
//   - the input's bytes, read one by one, pick actions: a call of any noted
//     function, a method called on an object, a constructor called on
//     anything, a global or a table entry replaced, a field of an object's
//     "data" read or written, an object destroyed, a collection, a frame,
//     a hook of an object or a script state set, a script state made, set
//     up or closed, a script finalizer armed that fails (or calls the API)
//     wherever the collector, then stepping often, runs it;
//   - arguments are nil, flags, numbers (0, negatives, +-2^31, +-2^53, NaN,
//     +-inf, small ones), texts ("", ".", folder names, package addresses,
//     a very long one), plain tables, points, rectangles, colours, lists,
//     functions (which fail, collect, replace globals, call the API back,
//     make objects or ask for the lists of objects),
//     objects of every class (live, destroyed, forged), class tables, the
//     API's tables and other userdata;
//   - every call is timed in processor time, which a machine busy with
//     other work does not stretch: one that takes more than a second is a
//     fault.
//
// Nothing of the chunk is reached through the globals once it has started:
// the inputs replace them.
inline constexpr const char* kScriptApiDriver = R"lua(
local tools = ...
local cpuTime, step, fail, standard = tools.cpuTime, tools.step, tools.fail, tools.standard
local G = _G
local pcall, type, pairs, ipairs, select, tostring = pcall, type, pairs, ipairs, select, tostring
local unpack, setmetatable, getmetatable, rawget = unpack, setmetatable, getmetatable, rawget
local newproxy, collectgarbage = newproxy, collectgarbage
local sbyte, srep, schar = string.byte, string.rep, string.char
local tsort = table.sort
local getinfo = debug.getinfo

local kSlowestCall = 1000     -- milliseconds of processor time
local kSlowestFrame = 5000    -- a level's first frame loads it
local kMostFramesPerInput = 8
local kMostArguments = 9
local kMostMadeByHooks = 400

local function isNative(f)
  return type(f) == "function" and getinfo(f, "S").what == "C"
end

local function sortedKeys(t)
  local keys = {}
  for k in pairs(t) do
    if type(k) == "string" then keys[#keys + 1] = k end
  end
  tsort(keys)
  return keys
end

-- What the API is made of, noted once.
local callables = {}      -- {name, fn}
local constructors = {}   -- {name, class, call}
local globalNames = {}    -- every global that is no standard one
local tables = {}         -- {name, table}: the global tables (class tables too)
local savedGlobals = {}
local savedTables = {}    -- table -> {key -> value}
local classNames = {}

for _, name in ipairs(sortedKeys(G)) do
  if not standard[name] then
    local value = G[name]
    globalNames[#globalNames + 1] = name
    savedGlobals[name] = value
    if isNative(value) then
      callables[#callables + 1] = {name, value}
    elseif type(value) == "table" and name ~= "__REFS" then
      tables[#tables + 1] = {name, value}
      local saved = {}
      for _, key in ipairs(sortedKeys(value)) do
        saved[key] = value[key]
        if isNative(value[key]) then callables[#callables + 1] = {name .. "." .. key, value[key]} end
      end
      savedTables[value] = saved
      local meta = getmetatable(value)
      if type(meta) == "table" and isNative(rawget(meta, "__call")) then
        constructors[#constructors + 1] = {name, value, rawget(meta, "__call")}
        classNames[#classNames + 1] = name
      end
    end
  end
end
if #callables < 100 or #constructors < 10 then
  fail("the driver found too little of the script API: " .. #callables .. " functions")
end

-- Puts the globals and the API's tables back as they were noted.
local function restore()
  local extra = {}
  for name in pairs(G) do
    if savedGlobals[name] == nil and not standard[name] then extra[#extra + 1] = name end
  end
  for _, name in ipairs(extra) do G[name] = nil end
  for name, value in pairs(savedGlobals) do G[name] = value end
  for t, saved in pairs(savedTables) do
    local extraKeys = {}
    for key in pairs(t) do
      if saved[key] == nil and key ~= "__index" then extraKeys[#extraKeys + 1] = key end
    end
    for _, key in ipairs(extraKeys) do t[key] = nil end
    for key, value in pairs(saved) do t[key] = value end
  end
end

local fields = {"loaded", "m_time", "active", "showCb", "storeInt", "stateId", "ExtraX", "ExtraY", "sprX", "sprY",
                "sprW", "sprH", "Loops", "LastFrame", "MaxFrames", "SprDelay", "SprMaxDelay", "CanRepeat", "health",
                "dmg", "speed", "step", "solid", "perspective", "forceRender", "forceUpdate", "forcedAlive",
                "canBeDamaged", "canClose", "superSpiky", "justCombed", "fxDeadMob", "fxDeadMobIsBig", "box",
                "circle", "x", "y", "", "__self", 1}
local texts = {"engine:hero.png", "engine:coin.png", "kestrun:letras.kelpt", "kestrun:letras.png",
               "engine:default.ttf", "sound:blip.wav", "lua/main.lua", "engine", "saves", "conf.dat",
               "missing.png", "engine:", ":", "a:b", "engine:missing.png", "nosuch:hero.png", "../x",
               "/dev/zero", "lua/levels", "%s%d%n", "\0hidden", "kestrun:levels/demo.xml",
               "kestrun:levels/scripted.xml", "kestrun:levels/ride.xml", "kestrun:levels/demo_instances.xml",
               "../../../../../../../../../../dev/zero", "../../../../../../../../../../proc/self/mem"}
local long = srep("long text ", 7000)

-- One input.
local data, at, size = "", 0, 0
local objects, dead = {}, {}
local frames, depth, madeByHooks = 0, 0, 0

local function byte()
  at = at + 1
  if at > size then return nil end
  return sbyte(data, at)
end
-- One of 1 .. count: from one byte, or two when there are more than 256.
local function pick(count)
  local b = byte() or 0
  if count > 256 then b = b * 256 + (byte() or 0) end
  return b % count + 1
end

local value -- below: the generated values refer to each other
local callAny

-- While a finalizer drives the collector (below), a call's time is mostly
-- the collector's, which grows with the whole heap the process has built
-- up: no bound holds then. (What the collector was set to before, while
-- the finalizer drives it.)
local collectorWas = nil
local function timed(name, limit, f, ...)
  local start = cpuTime()
  local results = {pcall(f, ...)}
  local took = cpuTime() - start
  if took > limit and not collectorWas then fail(name .. " took " .. took .. " ms") end
  return results
end

local function isObject(t)
  return type(t) == "table" and type(rawget(t, "__self")) == "userdata"
end

local function keep(result)
  if isObject(result) then
    objects[#objects + 1] = result
  elseif type(result) == "table" then
    for i = 1, 3 do
      if isObject(rawget(result, i)) then objects[#objects + 1] = rawget(result, i) end
    end
  end
end

local function arguments(limit)
  local count = (byte() or 0) % (limit + 1)
  local list = {n = count}
  for i = 1, count do list[i] = value() end
  return list
end

-- A plausible object of a class, or whatever its constructor gives.
local plausible = {
  Sprite = {"engine:hero.png", 4, 0.5}, Text = {"text", 12}, CustomFont = {"kestrun:letras.kelpt"},
  Sound = {"sound:blip.wav"}, MovingBlock = {16, 32, {x = 1, y = 0}}, QuickTimeEventBlock = {40, 80},
  LuaObject = {10, 20}, LuaMonster = {30, 40}, LuaBoss = {50, 60}, LuaPlayer = {70, 80},
}
local function construct(entry)
  local made = timed(entry[1] .. "()", kSlowestCall, entry[2], unpack(plausible[entry[1]] or {}))
  keep(made[2])
  return made[2]
end

-- obj:destroy(), which fails when the input replaced what it looks up.
local function destroy(object)
  pcall(function() object:destroy() end)
end

local function liveObject()
  if #objects > 0 and (byte() or 0) % 4 ~= 0 then return objects[pick(#objects)] end
  return construct(constructors[pick(#constructors)])
end

local function deadObject()
  local object = construct(constructors[pick(#constructors)])
  if isObject(object) then
    destroy(object)
    destroy(object)
    dead[#dead + 1] = object
    return object
  end
  return dead[1]
end

local function forged()
  local object = liveObject()
  local self = isObject(object) and rawget(object, "__self") or newproxy(true)
  local kind = (byte() or 0) % 8
  local class = classNames[pick(#classNames)]
  if kind == 0 then return {__self = self, type = "class " .. class}
  elseif kind == 1 then return {__self = newproxy(false), type = "class " .. class}
  elseif kind == 2 then return {__self = value(), type = value(), id = value()}
  elseif kind == 3 then return setmetatable({__self = self}, savedGlobals[class])
  elseif kind == 4 then return {__self = isObject(object) and rawget(object, "data") or {}, type = "class " .. class}
  elseif kind == 5 then return {__self = newproxy(true)}
  elseif kind == 6 then return {type = "class GameObject", id = 0}
  end
  return self
end

-- A function of a global table as it was noted (the input may have
-- replaced the table's entries since).
local function api(tableName, name)
  local t = savedGlobals[tableName]
  return type(t) == "table" and savedTables[t] and savedTables[t][name] or function() end
end

-- A generated function. One given to an object or a state as a hook makes
-- objects or asks for the lists of objects more often.
local function callback(asHook)
  local kind = (byte() or 0) % (asHook and 12 or 8)
  if kind >= 8 then kind = 6 + kind % 2 end
  local answer = value()
  local count = (byte() or 0) % 40
  local period, calls = (byte() or 0) % 4 + 1, 0
  return function(...)
    if depth >= 3 then return answer end
    depth = depth + 1
    calls = calls + 1
    if kind == 0 then pcall(error, "a callback fails on purpose")
    elseif kind == 1 then collectgarbage()
    elseif kind == 2 then G[globalNames[pick(#globalNames)]] = answer
    elseif kind == 3 then pcall(callAny)
    elseif kind == 4 then keep(select(1, ...))
    elseif kind == 6 and calls % period == 0 then
      -- A hook that makes objects (at every call, or every second, third
      -- or fourth): in its own pool, maybe while the pool's lists are
      -- being built. Each made object asks the hooks of those before it
      -- whether they are dead: the input's budget keeps that from growing
      -- without bound. Their tables are left to the state's, as a
      -- script's are: they are garbage once it closes.
      for _ = 1, count % 16 do
        if madeByHooks >= kMostMadeByHooks then break end
        madeByHooks = madeByHooks + 1
        timed("LuaObject()", kSlowestCall, savedGlobals.LuaObject, count, count)
      end
    elseif kind == 7 then
      timed("a query", kSlowestCall, api("g_collision", "GetCollidingObjects"), (...), -1, false)
      timed("a query", kSlowestCall, api("g_state", "GetObjectFromPool"), count % 4 - 1)
    end
    depth = depth - 1
    if kind == 5 then error("a callback raises") end
    return answer
  end
end

local function number()
  local b = byte() or 0
  if b < 128 then return b - 64 end
  return (b - 192) / 3.5
end

value = function(level)
  level = level or 0
  local b = byte()
  if b == nil then return nil end
  local k = b % 42
  if k == 0 then return nil
  elseif k == 1 then return true
  elseif k == 2 then return false
  elseif k == 3 then return 0
  elseif k == 4 then return -1
  elseif k == 5 then return 1
  elseif k == 6 then return 2 ^ 31
  elseif k == 7 then return -2 ^ 31
  elseif k == 8 then return 2 ^ 31 - 1
  elseif k == 9 then return 2 ^ 53
  elseif k == 10 then return -2 ^ 53
  elseif k == 11 then return 0 / 0
  elseif k == 12 then return 1 / 0
  elseif k == 13 then return -1 / 0
  elseif k == 14 or k == 15 then return number()
  elseif k == 16 then return ""
  elseif k == 17 then return "."
  elseif k == 18 then return "lua"
  elseif k == 19 then return long
  elseif k == 20 or k == 21 then return texts[pick(#texts)]
  elseif k == 22 then
    local count = (byte() or 0) % 12
    local chars = {}
    for i = 1, count do chars[i] = byte() or 0 end
    return schar(unpack(chars))
  elseif k == 23 then return {}
  elseif k == 24 then return {x = number(), y = number()}
  elseif k == 25 then return {x = number(), y = number(), w = number(), h = number()}
  elseif k == 26 then return {r = number(), g = number(), b = number(), a = number()}
  elseif k == 27 then
    if level > 2 then return {} end
    return {x = value(level + 1), y = value(level + 1), z = value(level + 1)}
  elseif k == 28 then
    if level > 2 then return {} end
    local list = {}
    for i = 1, (byte() or 0) % 5 do list[i] = value(level + 1) end
    return list
  elseif k == 29 or k == 30 then return callback()
  elseif k >= 31 and k <= 34 then return liveObject()
  elseif k == 35 then return deadObject()
  elseif k == 36 then return forged()
  elseif k == 37 then return savedGlobals[classNames[pick(#classNames)]]
  elseif k == 38 then return tables[pick(#tables)][2]
  elseif k == 39 then return newproxy(b % 2 == 0)
  elseif k == 40 then
    local object = liveObject()
    return isObject(object) and rawget(object, b % 2 == 0 and "data" or "__self") or object
  end
  local b1, b2, b3, b4 = byte() or 0, byte() or 0, byte() or 0, byte() or 0
  return ((b1 * 256 + b2) * 256 + b3) * 256 + b4 - 2 ^ 31
end

local function call(name, f, list)
  local results = timed(name, kSlowestCall, f, unpack(list, 1, list.n))
  for i = 2, #results do keep(results[i]) end
end

callAny = function()
  local entry = callables[pick(#callables)]
  call(entry[1], entry[2], arguments(kMostArguments))
end

local function callMethod()
  local object = liveObject()
  local class = type(object) == "table" and getmetatable(object)
  if type(class) ~= "table" then return end
  local methods = {}
  for _, key in ipairs(sortedKeys(class)) do
    if isNative(rawget(class, key)) then methods[#methods + 1] = key end
  end
  if #methods == 0 then return end
  local method = methods[pick(#methods)]
  local list = arguments(kMostArguments)
  list.n = list.n + 1
  for i = list.n, 2, -1 do list[i] = list[i - 1] end
  list[1] = object
  call(method, rawget(class, method), list)
end

local function construct2()
  local entry = constructors[pick(#constructors)]
  local list = arguments(6)
  list.n = list.n + 1
  for i = list.n, 2, -1 do list[i] = list[i - 1] end
  list[1] = (byte() or 0) % 3 == 0 and value() or entry[2]
  call(entry[1] .. "()", entry[3], list)
end

local function replaceGlobal()
  G[globalNames[pick(#globalNames)]] = value()
end

local function replaceEntry()
  local t = tables[pick(#tables)][2]
  local keys = sortedKeys(savedTables[t])
  if #keys > 0 then pcall(function() t[keys[pick(#keys)]] = value() end) end
end

local function touchField()
  local object = liveObject()
  local field = fields[pick(#fields)]
  if not isObject(object) then return end
  local data = rawget(object, "data")
  if (byte() or 0) % 2 == 0 then
    timed("reading data." .. tostring(field), kSlowestCall, function() return data[field] end)
  else
    local v = value()
    timed("writing data." .. tostring(field), kSlowestCall, function() data[field] = v end)
  end
end

local function stepFrames(count)
  if frames + count > kMostFramesPerInput then return end
  frames = frames + count
  timed("a frame", kSlowestFrame * count, step, count)
end
local function runFrames()
  stepFrames((byte() or 0) % 3 + 1)
end

-- The hooks of objects (the first ones, those the pools ask, more often)
-- and of states.
local objectHooks = {"OnIsDead", "OnIsDead", "OnUpdate", "OnUpdate", "OnNotifyInPool", "OnRender", "OnIs",
                     "OnNotifyCollision", "OnNotifyDamage"}
local hooks = {"OnIsDead", "OnUpdate", "OnRender", "OnIs", "OnNotifyCollision", "OnNotifyDamage",
               "OnNotifyInPool", "OnBegin", "OnFinish", "OnPause", "OnResume"}
local states = {}

-- A hook of an object or of a script state.
local function setHook()
  local object = #states > 0 and (byte() or 0) % 3 == 0 and states[pick(#states)] or liveObject()
  local name, hook = hooks[pick(#hooks)], callback(true)
  if type(object) == "table" then pcall(function() object[name] = hook end) end
end

-- A script state: made with hooks, set up and begun (over the harness's
-- state, which has no pools, or another script state), so that objects
-- are made in its pool from then on; set up again; or closed, with the
-- frames that pop it.
local function stateAction()
  local kind = (byte() or 0) % 3
  local setup = api("LuaGameState", "Setup")
  if kind == 0 or #states == 0 then
    local state = timed("LuaGameState()", kSlowestCall, savedGlobals.LuaGameState)[2]
    if isObject(state) then
      for _, name in ipairs({"OnUpdate", "OnFinish"}) do state[name] = callback(true) end
      -- Its objects, each with a hook, are left to the state's table, as a
      -- script's are: they are garbage once it closes.
      local begin, count = callback(true), (byte() or 0) % 16
      state.OnBegin = function(...)
        begin(...)
        for i = 1, count do
          local object = timed("LuaObject()", kSlowestCall, savedGlobals.LuaObject, i * 8, 8)[2]
          if isObject(object) then object[objectHooks[pick(#objectHooks)]] = callback(true) end
        end
      end
      states[#states + 1] = state
      keep(state)
      timed("Setup", kSlowestCall, setup, state)
      stepFrames(2)
    end
  elseif kind == 1 then
    timed("Setup", kSlowestCall, setup, states[pick(#states)])
  else
    local state = states[pick(#states)]
    pcall(function() state.data.canClose = true end)
    stepFrames(2)
  end
end

-- A script's finalizer, armed again each time it runs, that fails or calls
-- the API wherever the collector runs it; meanwhile the collector steps
-- often (in the first mode a whole cycle at every step, so the finalizer
-- runs at nearly every allocation), so the collections the engine asks
-- for (a state's close, a level's end) and the engine's own making of Lua
-- values meet it.
local collectorModes = {{0, 1000000000}, {0, 700}, {50, 400}}
local armed = false
local function arm(kind)
  local proxy = newproxy(true)
  getmetatable(proxy).__gc = function()
    if not armed then return end
    arm(kind)
    if kind == 1 then pcall(callAny) end
    if kind ~= 2 then error("a finalizer fails on purpose") end
  end
end
local function armFinalizer()
  if not collectorWas then
    local mode = collectorModes[pick(#collectorModes)]
    collectorWas = {collectgarbage("setpause", mode[1]), collectgarbage("setstepmul", mode[2])}
  end
  armed = true
  arm((byte() or 0) % 3)
end
local function disarm()
  armed = false
  if collectorWas then
    collectgarbage("setpause", collectorWas[1])
    collectgarbage("setstepmul", collectorWas[2])
    collectorWas = nil
  end
end

local actions = {
  callAny, callAny, callAny, callAny, callAny, callMethod, callMethod, callMethod, construct2,
  replaceGlobal, replaceEntry, touchField, touchField,
  function() destroy(liveObject()) end,
  function() collectgarbage() end,
  runFrames, setHook, setHook, stateAction, stateAction, armFinalizer,
}

-- Destroys each object once more, as a tidy script does with what it made:
-- an object scripts own goes when its table does, and none is left to live
-- until Lua closes. Through the classes as they were noted: the input may
-- have replaced what obj:destroy() looks up.
local function tidy(list)
  for _, object in ipairs(list) do
    local class = getmetatable(object)
    local destroy = type(class) == "table" and savedTables[class] and savedTables[class].destroy
    if destroy then pcall(destroy, object) end
  end
end

return function(input)
  restore()
  data, at, size = input, 0, #input
  objects, dead, states = {}, {}, {}
  frames, depth, madeByHooks = 0, 0, 0
  while at < size do
    -- An armed finalizer's error may come out of any allocation of the
    -- driver's own: it ends the action.
    pcall(actions[pick(#actions)])
  end
  disarm()
  restore()
  tidy(objects)
  objects, dead, states = {}, {}, {}
  collectgarbage()
end
)lua";
