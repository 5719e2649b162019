-- The demo level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame, "update" every
-- frame and "finish" when the level ends.

local level = { frames = 0, assets = nil }

function begin(assets)
  level.assets = assets
  g_console.print("Demo level: begin")
end

function onLoad()
  g_console.print("Demo level: loaded")
end

function start()
  level.frames = 0
  g_console.print("Demo level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function finish()
  g_console.print("Demo level: finished after " .. level.frames .. " frames")
end
