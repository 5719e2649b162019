-- The demo level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame (and again after
-- each death), "update" every frame, "reset" when the hero died and the
-- level begins again at its checkpoint, "onMakeMonster" for an enemy of
-- the map that no class of the game makes, and "finish" when the level ends.

local level = { frames = 0, deaths = 0, assets = nil }

-- The map is 30 tiles wide and one screen high: the view's left edge stays
-- between the map's first and last screen.
local mapWidth, screenWidth = 30 * 16, 160

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, 0)
end

function begin(assets)
  level.assets = assets
  g_console.print("Demo level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Demo level: loaded")
end

function start()
  level.frames = 0
  keepViewOnMap()
  -- Without a boss to beat the level runs until it is left from the pause
  -- menu; with one, beating it ends the level.
  if not g_level.IsBossCreated() then
    g_level.setBossChecks(false)
  end
  g_console.print("Demo level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function reset()
  level.deaths = level.deaths + 1
  g_console.print("Demo level: the hero fell, back to the checkpoint")
end

-- The map's enemy has no class of its own in this build: the spot stays
-- empty, and the script says so.
function onMakeMonster(x, y, name)
  g_console.print("Demo level: no enemy made for " .. name)
  return true
end

function finish()
  g_console.print("Demo level: finished after " .. level.frames .. " frames")
end
