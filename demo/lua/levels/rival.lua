-- The last boss's arena. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame, "update" every
-- frame and "finish" when the level ends. The beaten rival ends the level
-- himself: the hero walks out of his arena and the closing wipe starts.

local level = { frames = 0 }

-- The map is 24 tiles wide: the view's left edge stays on it.
local mapWidth, screenWidth = 24 * 16, 160

-- Where the hero starts when the level's first frame finds none yet: the
-- map's player cell, beside the rival's spot and a tile above the floor.
local heroStart = { x = 176, y = 80 }

function begin(assets)
  g_console.print("Last arena: begin")
end

function onLoad()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, 0)
  g_console.print("Last arena: loaded")
end

function start()
  level.frames = 0
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  g_console.print("Last arena: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function finish()
  g_console.print("Last arena: finished after " .. level.frames .. " frames")
end
