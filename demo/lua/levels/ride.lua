-- The ride level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame, "update" every
-- frame and "finish" when the level ends. The motorbike rides at the speed
-- kept in float storage 1, which the bike sets to 14 when it is made.

local level = { frames = 0 }

-- The level is 330 tiles wide and 19 high: the view stays on it.
local mapWidth, mapHeight, screenWidth, screenHeight = 330 * 16, 19 * 16, 160, 144

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

-- Where the hero starts when the level's first frame finds none yet: the
-- map's player cell. The robot takes only the hero on foot.
local heroStart = { x = 48, y = 240 }

function begin(assets)
  g_console.print("Ride level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Ride level: loaded")
end

function start()
  level.frames = 0
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  -- No boss waits at the end of the ride: the level runs until it is left
  -- from the pause menu. The hero is hurt only while the level has a main
  -- boss: a script boss with no callbacks, which never acts, stands far
  -- outside the map, and the boss checks stay off, so it ends nothing (it
  -- dies with the pools at each restart and is made again here).
  if not g_level.IsBossCreated() then
    g_maker.SetMainBoss(LuaBoss(-4096, -4096))
  end
  g_level.setBossChecks(false)
  g_console.print("Ride level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function finish()
  g_console.print("Ride level: finished after " .. level.frames .. " frames")
end
