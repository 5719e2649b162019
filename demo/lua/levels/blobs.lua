-- The blob level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame (and again after
-- each death), "update" every frame and "finish" when the level ends.
-- The Blobbest is no boss of the level: the level ends when the hero
-- leaves its arena through the far doorway, which its walls keep shut
-- until it dies.

local level = { frames = 0 }

-- The level is 380 tiles wide and 21 high: the view stays on it.
local mapWidth, mapHeight, screenWidth, screenHeight = 380 * 16, 21 * 16, 160, 144

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, mapHeight - screenHeight)
end

-- Where the hero starts when the level's first frame finds none yet: the
-- map's player cell.
local heroStart = { x = 48, y = 272 }
-- The far side of the arena's right wall.
local exitX = 5900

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
  g_console.print("Blob level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Blob level: loaded")
end

function start()
  level.frames = 0
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  standInBoss()
  g_console.print("Blob level: start")
end

function update(dt)
  level.frames = level.frames + 1
  local hero = g_player.GetObject()
  if hero and hero:GetX() > exitX then
    g_level.CompleteLevel(true)
  end
end

function finish()
  g_console.print("Blob level: finished after " .. level.frames .. " frames")
end
