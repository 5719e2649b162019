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

return scene
