-- For levels with no boss to fight. The hero is hurt only while the level
-- has a main boss, so such a level keeps a placeholder that never wakes,
-- far outside its map; the boss checks stay off, so it ends nothing. A
-- level script runs this file for the function, and calls it from "start"
-- (the placeholder dies with the pools at each restart).
return function()
  if not g_level.IsBossCreated() then
    g_maker.SetMainBoss(g_maker.MakeBoss(-4096, -4096, "none"))
  end
  g_level.setBossChecks(false)
end
