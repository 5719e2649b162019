-- g_particles in a running level, which keeps a pool of 300 particles.
local t = require("support.luatest")

assert(require("support.scene").Level() == 0, "the demo level runs")

t.case("spawned particles get slot indexes the other functions take", function()
  local first = g_particles.CreateAnimatedSprite({x = 10.9, y = -3.7}, {x = 1, y = 0}, "engine:coin.png")
  local second = g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, "engine:coin.png", 4, 0.5, 2)
  t.truthy(first >= 0 and first < 300, "first index " .. first)
  t.truthy(second >= 0 and second < 300 and second ~= first, "second index " .. second)
  t.eq(g_particles.SetDepth(first, 5), true, "SetDepth")
  t.eq(g_particles.SetPatternMoveLineFriction(second, {x = 2, y = 0}, {x = -0.1, y = 0}), true, "friction")
  g_test.Step(2)
end)

t.case("a particle whose picture is missing or a folder still spawns, with the loader's line", function()
  for _, image in ipairs({"", "lua", "no such picture.png"}) do
    g_test.Mark()
    local index = g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, image)
    t.truthy(index >= 0, string.format("%q spawns: %d", image, index))
    t.eq(t.logged("Cannot preload sprite"), 1, string.format("%q: the line\n", image) .. t.log())
  end
  g_test.Step(2)
end)

t.case("indexes outside the pool are refused with the pool's line", function()
  g_test.Mark()
  t.eq(g_particles.SetDepth(-1, 5), false, "index -1")
  t.eq(t.logged("[ERROR] Required more than alloc. -1 / 300"), 1, "the line\n" .. t.log())
  t.eq(g_particles.SetPatternMoveLineFriction(301, {x = 1, y = 1}, {x = 0, y = 0}), false, "index 301")
  t.eq(t.logged("[ERROR] Required more than alloc. 301 / 300"), 1, "the line\n" .. t.log())
  t.eq(g_particles.SetDepth(300, 5), true, "the spare slot at the capacity")
end)

t.case("a full pool answers -1", function()
  local indexes = {}
  g_test.Mark()
  for i = 1, 301 do
    indexes[#indexes + 1] = g_particles.CreateAnimatedSprite({x = 0, y = 0}, {x = 0, y = 0}, "engine:coin.png",
                                                             1, 100, 100)
  end
  t.eq(indexes[#indexes], -1, "the spawn past the capacity")
  local seen = {}
  local count = 0
  for _, index in ipairs(indexes) do
    if index >= 0 and not seen[index] then
      seen[index] = true
      count = count + 1
    end
  end
  t.truthy(count <= 300, "distinct slots " .. count)
end)

t.done()
