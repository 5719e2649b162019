-- The enemies level's script. The level calls these globals by name:
-- "begin" with the level's asset manager right after this file ran,
-- "onLoad" once the map is read, "start" on the level's first frame,
-- "update" every frame and "finish" when the level ends.

local level = { frames = 0 }

-- The strip is 128 tiles wide and 16 high: the view stays on it.
local mapWidth, mapHeight, screenWidth, screenHeight = 128 * 16, 16 * 16, 160, 144

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

-- Where the hero starts when the level's first frame finds none yet: the
-- map's player cell.
local heroStart = { x = 48, y = 176 }

-- No boss to fight here, but the hero is hurt only while the level has a
-- main boss: a script boss with no callbacks, which never acts, stands far
-- outside the map, and the boss checks stay off, so it ends nothing.
-- Called from "start" (the placeholder dies with the pools at each
-- restart).
local function standInBoss()
  if not g_level.IsBossCreated() then
    g_maker.SetMainBoss(LuaBoss(-4096, -4096))
  end
  g_level.setBossChecks(false)
end

function begin(assets)
  g_console.print("Enemies level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Enemies level: loaded")
end

function start()
  level.frames = 0
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  -- No boss waits at the end: the level runs until it is left from the
  -- pause menu.
  standInBoss()
  g_console.print("Enemies level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function finish()
  g_console.print("Enemies level: finished after " .. level.frames .. " frames")
end
