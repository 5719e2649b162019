-- The bear boss's arena. The level calls these globals by name: "begin"
-- with the level's asset manager, "onLoad" once the map is read, "start"
-- on the level's first frame, "update" every frame and "finish" at the end.
-- The fight ends the level when the bear falls.

local heroStart = { x = 320, y = 176 }

-- The hall is 60 tiles wide and 14 high: the view stays on it.
local mapWidth, mapHeight, screenWidth, screenHeight = 60 * 16, 14 * 16, 160, 144

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

function begin(assets)
  g_console.print("BlastVezi arena: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("BlastVezi arena: loaded")
end

function start()
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  g_console.print("BlastVezi arena: start")
end

function update(dt)
end

function finish()
  g_console.print("BlastVezi arena: finished")
end
