-- The fire level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame (and again after
-- each death), "update" every frame, "reset" when the hero died and the
-- level begins again, "onBossDeath" once the flamingo is beaten and
-- "finish" when the level ends.

local level = { frames = 0, deaths = 0 }

-- The hall is 24 tiles wide and one screen high.
local mapWidth, screenWidth = 24 * 16, 160

local function keepViewOnMap()
  g_camera.UpdateByPos(0, 0, mapWidth - screenWidth, 0)
end

-- Where the hero starts when the level's first frame finds none yet.
local heroStart = { x = 32, y = 96 }

function begin(assets)
  g_console.print("Fire level: begin")
end

function onLoad()
  keepViewOnMap()
  g_console.print("Fire level: loaded")
end

-- The hall has no scripted hero of its own: any player id without a class
-- plays the hero on foot.
function onSummonPlayer(x, y, id)
  g_player.MakeCppPlayer({ x = x, y = y }, 1)
end

function start()
  level.frames = 0
  keepViewOnMap()
  g_level.FadeInBGM(0.05)
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, g_level.GetPlayerId())
  end
  g_console.print("Fire level: start")
end

function update(dt)
  level.frames = level.frames + 1
end

function reset()
  level.deaths = level.deaths + 1
  g_console.print("Fire level: the hero fell, back to the start")
end

-- The flamingo is beaten: the fanfare and the wait follow.
function onBossDeath()
  g_console.print("Fire level: the flamingo is beaten")
  return true
end

function finish()
  g_console.print("Fire level: finished after " .. level.frames .. " frames")
end
