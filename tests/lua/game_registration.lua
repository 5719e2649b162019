-- The game's script API as the game's start-up leaves it: every class,
-- global table and key constant, and a few functions of each table.
local t = require("support.luatest")

g_test.Step(2)
require("support.scene").Open()

t.case("the game's global tables are there, and g_camera keeps growing", function()
  for _, name in ipairs({"g_map", "g_level", "g_maker", "g_engine", "g_controls", "g_player", "g_state"}) do
    t.eq(type(_G[name]), "table", name)
  end
  for _, name in ipairs({"SetFollowPlayer", "SetFollowNothing", "isInsideUpdate", "forcePosition"}) do
    t.eq(type(g_camera[name]), "function", "g_camera." .. name)
  end
  for _, name in ipairs({"Signal", "GetTicks", "GetObjectFromPool"}) do
    t.eq(type(g_state[name]), "function", "g_state." .. name)
  end
  t.eq(type(Typeof), "function", "Typeof")
  t.eq(type(Typename), "function", "Typename")
  t.eq(g_state.Typeof, nil, "Typeof is no g_state function")
end)

t.case("g_controls holds the nine key constants", function()
  local keys = {TE_KEY_UP = 0, TE_KEY_DOWN = 1, TE_KEY_LEFT = 2, TE_KEY_RIGHT = 3, TE_KEY_A = 4, TE_KEY_X = 5,
                TE_KEY_PAUSE = 6, TE_KEY_SELECT = 7, TE_KEY_B = 8}
  for name, value in pairs(keys) do
    t.eq(g_controls[name], value, name)
  end
end)

t.case("the game classes: constructors, and clean-up only where scripts may hold objects", function()
  for _, name in ipairs({"GameObject", "LuaObject", "LuaGameState"}) do
    t.eq(type(_G[name]), "table", name)
    t.eq(type(getmetatable(_G[name]).__call), "function", name .. " constructor")
  end
  for _, name in ipairs({"LuaObject", "LuaGameState"}) do
    t.eq(type(rawget(_G[name], "__gc")), "function", name .. ".__gc")
    t.eq(type(rawget(_G[name], "destroy")), "function", name .. ".destroy")
  end
  t.eq(rawget(GameObject, "__gc"), nil, "GameObject.__gc")
  t.eq(rawget(GameObject, "destroy"), nil, "GameObject.destroy")
  t.eq(type(LuaGameState.Setup), "function", "LuaGameState.Setup")
end)

t.case("the table functions answer", function()
  t.truthy(g_state.GetTicks() > 0, "ticks of the running state")
  t.eq(g_state.Signal({int = 3}), false, "no state takes a signal")
  t.eq(type(g_state.GetObjectFromPool(-1)), "table", "the running state's objects")
  -- Script objects read their number through the object they stand for.
  local hash = GameObject(g_state.GetObjectFromPool(-1)[1]:GetMyRef()):GetHash()
  t.eq(Typeof(Typename(hash)), hash, "a type number and its name")
  t.eq(Typeof("NoSuchClass"), 0, "an unknown name")
  local corner = {x = 0, y = 0}
  g_camera.forcePosition({x = 2.9, y = -1.5})
  t.eq(g_camera.isInsideUpdate(corner), true, "the view's corner is in the update zone")
  t.eq(g_camera.isInsideUpdate({x = 100000, y = 0}), false, "far away")
  t.eq(g_camera.SetFollowNothing(), nil, "SetFollowNothing answers nil")
  g_camera.forcePosition({x = 0, y = 0})
end)

t.done()
