-- The bear boss's arena. The level calls these globals by name: "begin"
-- with the level's asset manager, "onLoad" once the map is read, "start"
-- on the level's first frame, "update" every frame and "finish" at the end.
-- The fight ends the level when the bear falls.

local heroStart = { x = 320, y = 176 }

function begin(assets)
  g_console.print("BlastVezi arena: begin")
end

function onLoad()
  g_console.print("BlastVezi arena: loaded")
end

function start()
  if not g_player.GetObject() then
    g_player.MakeCppPlayer(heroStart, 1)
  end
  g_console.print("BlastVezi arena: start")
end

function update(dt)
end

function finish()
  g_console.print("BlastVezi arena: finished")
end
