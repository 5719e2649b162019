-- The titan level's script. The level calls these globals by name: "begin",
-- "onLoad", "start" (on the first frame and again after each death),
-- "update", "reset" and "finish"; the titan calls "openTree" once it has
-- sunk out of sight.
-- The titan is no boss of the level's: the boss checks stay off, and the
-- level ends when "openTree" completes it.

local level = { frames = 0, titan = nil }

-- The arena is 40 tiles wide and 12 high.
local mapWidth, mapHeight, screenWidth, screenHeight = 40 * 16, 12 * 16, 160, 144

-- Where the hero starts when the map made none, and where the titan
-- appears: it walks 40 pixels in from there, its feet just over the floor.
local heroStart = { x = 48, y = 144 }
local titanAt = { x = 520, y = 50 }

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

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
  g_console.print("Titan level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Titan level: loaded")
end

function start()
  level.frames = 0
  keepViewOnMap()
  standInBoss()
  g_level.FadeInBGM(0.05)
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, g_level.GetPlayerId())
  end
  level.titan = g_maker.TitanBot(titanAt.x, titanAt.y)
  g_console.print("Titan level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function reset()
  g_console.print("Titan level: the hero fell, back to the checkpoint")
end

-- The titan has sunk: the way on is open and the level is done.
function openTree()
  g_console.print("Titan level: the titan is down")
  g_level.CompleteLevel(true)
end

function finish()
  g_console.print("Titan level: finished after " .. level.frames .. " frames")
end
