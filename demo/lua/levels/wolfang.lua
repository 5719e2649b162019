-- The wolf boss's arena. The level calls these globals by name: "begin"
-- with the level's asset manager, "onLoad" once the map is read, "start"
-- on the level's first frame, "update" every frame and "finish" at the end.
-- The fight ends the level when the wolf falls.

local heroStart = { x = 16, y = 144 }

-- The room is 11 tiles wide and 12 high: the view stays on it.
local mapWidth, mapHeight, screenWidth, screenHeight = 11 * 16, 12 * 16, 160, 144

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

function begin(assets)
  g_console.print("Wolfang arena: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Wolfang arena: loaded")
end

function start()
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  g_console.print("Wolfang arena: start")
end

function update(dt)
end

function finish()
  g_console.print("Wolfang arena: finished")
end
