-- The demo level's script. The level calls these globals by name: "begin"
-- with the level's asset manager right after this file ran, "onLoad" once
-- the map is read, "start" on the level's first frame, "update" every
-- frame and "finish" when the level ends.

local level = { frames = 0, assets = nil }

-- What the script changes while the level runs: the crate on the second
-- layer turns a quarter every two seconds and clicks from where it stands;
-- fifteen seconds in, the level takes the green palette and the boss
-- fight's tune. "finish" puts the grey palette back for the menus.
local crate = { cell = { x = 1, y = 5, z = 1 }, tile = 3, angle = 90, timer = 0 }
local mood = { timer = 0, changed = false }

local function turnCrate(dt)
  crate.timer = crate.timer + dt
  if crate.timer < 20 then return end
  crate.timer = 0
  crate.angle = (crate.angle + 90) % 360
  g_map.SetTile(crate.cell, crate.tile, crate.angle)
  g_level.MakePosition3DEffect({ x = crate.cell.x * 16 + 8, y = crate.cell.y * 16 + 8 }, "sound:blip.wav")
end

local function changeMood(dt)
  if mood.changed then return end
  mood.timer = mood.timer + dt
  if mood.timer < 150 then return end
  mood.changed = true
  g_level.ChangeCollorPallete("pallet:2.txt")
  g_level.FadeOutBGM(0.5)
  g_level.SetBossBGM("bgmusic:bossfight.ogg")
  g_level.FadeInBossBGM(0.05)
end

function begin(assets)
  level.assets = assets
  g_console.print("Demo level: begin")
end

function onLoad()
  g_console.print("Demo level: loaded")
end

function start()
  level.frames = 0
  g_level.FadeInBGM(0.05)
  g_console.print("Demo level: start")
end

function update(dt)
  level.frames = level.frames + 1
  turnCrate(dt)
  changeMood(dt)
end

function finish()
  if mood.changed then g_level.ChangeCollorPallete("pallet:1.txt") end
  g_console.print("Demo level: finished after " .. level.frames .. " frames")
end
