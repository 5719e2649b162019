-- The storm boss's arena. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame, "update" every
-- frame and "finish" when the level ends. The boss's death ends the level
-- the usual way: without "onBossDeath" the fanfare and the wait follow.

local level = { frames = 0 }

-- The map is 34 tiles wide and 11 high: the view's left edge stays on it,
-- and its top stays where the floor row (y 144) shows at the bottom of
-- the view, with the hero and the waves that run along it.
local mapWidth, mapHeight, screenWidth, screenHeight = 34 * 16, 11 * 16, 160, 144
local viewTop = mapHeight - screenHeight

-- Where the hero starts when the level's first frame finds none yet.
local heroStart = { x = 48, y = 128 }

function begin(assets)
  g_console.print("Storm arena: begin")
end

function onLoad()
  g_camera.UpdateByPos(0, viewTop, mapWidth - screenWidth, viewTop)
  g_console.print("Storm arena: loaded")
end

function start()
  level.frames = 0
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  g_console.print("Storm arena: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function finish()
  g_console.print("Storm arena: finished after " .. level.frames .. " frames")
end
