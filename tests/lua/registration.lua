-- Registration at Lua start-up: the class tables of the engine classes,
-- their constructors, "__gc" and "destroy", and the global tables.
local t = require("support.luatest")

local classes = {"Stopwatch", "Timer", "Sound", "Text", "CustomFont", "ColorReplacer", "AssetMannager",
                 "TargetTexture", "Animation", "Sprite"}

t.case("every engine class has its class table with __gc, destroy and a constructor", function()
  local registry = debug.getregistry()
  for _, name in ipairs(classes) do
    local class = _G[name]
    t.eq(type(class), "table", name)
    t.eq(type(rawget(class, "__gc")), "function", name .. ".__gc")
    t.eq(type(rawget(class, "destroy")), "function", name .. ".destroy")
    local meta = getmetatable(class)
    t.eq(type(meta.__call), "function", name .. " constructor")
    local keys = 0
    for _ in pairs(meta) do keys = keys + 1 end
    t.eq(keys, 1, name .. " class metatable keys")
    t.truthy(registry[name] ~= nil, name .. " named registry metatable")
    t.eq(rawget(registry[name], "__metatable"), class, name .. " registry __metatable")
    t.eq(rawget(registry[name], "__index"), class, name .. " registry __index")
  end
end)

t.case("the global tables exist, g_schedule and g_console keep their functions", function()
  for _, name in ipairs({"g_collision", "g_camera", "g_assets", "g_sound", "g_input", "g_render", "g_screen",
                         "g_particles"}) do
    t.eq(type(_G[name]), "table", name)
  end
  for _, name in ipairs({"AddEvent", "LoopEvent", "Stop", "SetExecutionTime"}) do
    t.eq(type(g_schedule[name]), "function", "g_schedule." .. name)
  end
  t.eq(type(g_console.print), "function", "g_console.print")
  t.eq(type(g_console.printWhere), "function", "g_console.printWhere")
end)

t.case("a class table gets __index only with its first object, and it is the class itself", function()
  t.eq(rawget(TargetTexture, "__index"), nil, "before any object")
  local target = TargetTexture()
  t.eq(rawget(TargetTexture, "__index"), TargetTexture, "after the first object")
  t.eq(getmetatable(target), TargetTexture, "object metatable")
  t.eq(target.destroy, rawget(TargetTexture, "destroy"), "destroy through the class")
  t.eq(target.__gc, rawget(TargetTexture, "__gc"), "__gc through the class")
  t.eq(getmetatable(target.__self), TargetTexture, "handle metatable")
  target:destroy()
end)

-- Every constructor form gives an object table of its class; none gives nil.
t.case("constructors of every class and form", function()
  local made = {
    {Stopwatch(), "Stopwatch"}, {Stopwatch(1, 2, 3), "Stopwatch"},
    {Timer(), "Timer"}, {Timer("ignored"), "Timer"},
    {Sound(), "Sound"}, {Sound("sound:blip.wav"), "Sound"}, {Sound("no-such.wav"), "Sound"},
    {Sound("sound:blip.wav", 2), "Sound"},
    {Text("hello"), "Text"}, {Text("hello", 16), "Text"}, {Text("hello", 16, {r = 1, g = 2, b = 3}), "Text"},
    {CustomFont("engine:font.kelpt"), "CustomFont"}, {CustomFont("no-such.kelpt"), "CustomFont"},
    {ColorReplacer(), "ColorReplacer"}, {ColorReplacer(7), "ColorReplacer"},
    {AssetMannager(), "AssetMannager"}, {AssetMannager({}), "AssetMannager"},
    {TargetTexture(), "TargetTexture"}, {Animation(), "Animation"},
    {Sprite(), "Sprite"}, {Sprite("engine:hero.png"), "Sprite"}, {Sprite("engine:hero.png", ColorReplacer()), "Sprite"},
    {Sprite("engine:hero.png", 4, 5.0), "Sprite"}, {Sprite("engine:hero.png", 4, 5.0, 2), "Sprite"},
    {Sprite(1, 2, 3, 4, 5), "Sprite"}, {Sprite("no-such.png"), "Sprite"},
  }
  for i, pair in ipairs(made) do
    local object, name = pair[1], pair[2]
    t.eq(type(object), "table", "object " .. i)
    t.eq(object.type, "class " .. name, "type of object " .. i)
    t.eq(getmetatable(object), _G[name], "metatable of object " .. i)
    t.eq(type(object.id), "number", "id of object " .. i)
    t.eq(type(object.__self), "userdata", "__self of object " .. i)
    t.eq(type(object.data), "table", "data of object " .. i)
    t.eq(t.booked(object.id), object, "booked object " .. i)
  end
  for _, pair in ipairs(made) do
    pair[1]:destroy()
  end
end)

-- Texts and fonts are not the script side's: their tables count the one
-- reference of the table only.
local notOwned = {Text = true, CustomFont = true}

t.case("every other object a constructor makes is the script side's and goes with its last table", function()
  t.collect()
  for _, name in ipairs(classes) do
    local before = g_test.Live(name)
    local object = _G[name]()
    t.eq(g_test.Live(name), before + 1, name .. " made")
    object:destroy()
    t.eq(g_test.Live(name), notOwned[name] and before or before + 1, name .. " destroyed once, still held")
    object = nil
    t.collect()
    t.eq(g_test.Live(name), before, name .. " after its table went")
  end
end)

t.case("a class whose global was replaced still makes whole objects, freed as usual", function()
  require("support.scene").Open()
  local args = {Sprite = {"engine:hero.png"}, Text = {"x"}, Sound = {"sound:blip.wav"}}
  for _, replacement in ipairs({5, "str", false}) do
    for _, name in ipairs(classes) do
      local class = _G[name]
      _G[name] = replacement or nil
      t.collect()
      local before = g_test.Live(name)
      local object = class(unpack(args[name] or {}))
      t.eq(getmetatable(object), class, name .. " keeps its class table")
      t.eq(getmetatable(object.__self), class, name .. "'s handle keeps its collector")
      t.eq(type(object.destroy), "function", name .. " reaches its methods")
      object:destroy()
      object = nil
      t.collect()
      t.eq(g_test.Live(name), before, name .. " freed with its global " .. tostring(replacement or nil))
      _G[name] = class
    end
  end
end)

t.done()
