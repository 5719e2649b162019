-- A script state for the cases to run in, with live objects of its own:
-- the program's first screen, the title, has none.
local scene = {}

-- Opens the state with `count` script objects that stay alive, and runs
-- frames until it has begun; answers the state.
function scene.Open(count)
  local state = LuaGameState()
  function state:OnBegin()
    for i = 1, count or 2 do
      local object = LuaObject(16 * i, 40)
      function object:OnIsDead() return false end
    end
  end
  state:Setup()
  g_test.Step(3)
  return state
end

-- Starts the demo level from a script state of its own, as the title's
-- play entry does, and runs frames until the level is the running state;
-- answers the level's closed status (0 while it runs).
function scene.Level()
  local menu = LuaGameState()
  menu:Setup()
  g_test.Step(2)
  g_level.StartLevel("kestrun:levels/demo.xml", -1)
  g_test.Step(3)
  return g_level.GetClosedStatus()
end

return scene
