-- The fire hall and the wolf's arena played to their ends: the hero walks
-- in until the boss wakes, blows beat it once its fight has begun, and
-- each level completes into the slot.
local t = require("support.luatest")
local play = require("support.play")

g_test.Step(2)
play.menu()

t.case("the flamingo's hall is finished", function()
  play.bossLevel("fire", 2, 2, "Activated flaming flamingo")
end)

t.case("the wolf's arena is finished", function()
  play.bossLevel("wolfang", 2, 6, "Activated wolfang")
end)

t.done()
