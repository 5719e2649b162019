-- g_collision's geometry tests, and its object queries in a state whose
-- pools hold no LuaObject.
local t = require("support.luatest")

t.case("IsColliding: touching edges overlap", function()
  local a = {x = 0, y = 0, w = 10, h = 10}
  t.eq(g_collision.IsColliding(a, {x = 10, y = 0, w = 5, h = 5}), true, "touching")
  t.eq(g_collision.IsColliding({x = 10, y = 0, w = 5, h = 5}, a), true, "symmetric")
  t.eq(g_collision.IsColliding(a, {x = 10.5, y = 0, w = 5, h = 5}), false, "apart")
  t.eq(g_collision.IsColliding(a, {x = 3, y = 3, w = 1, h = 1}), true, "inside")
end)

t.case("IsCollidingRC: a circle only touching an edge does not meet it", function()
  local rect = {x = 0, y = 0, w = 10, h = 10}
  t.eq(g_collision.IsCollidingRC(rect, {x = 15, y = 5, r = 5}), false, "touching")
  t.eq(g_collision.IsCollidingRC(rect, {x = 15, y = 5, r = 5.001}), true, "just inside")
  t.eq(g_collision.IsCollidingRC(rect, {x = 15, y = 5, r = 5.001}, 0), true, "angle 0")
  t.eq(g_collision.IsCollidingRC(rect, {x = 5, y = 5, r = 0.1}), true, "centre inside")
  t.eq(g_collision.IsCollidingRC(rect, {x = 5, y = 5}), true, "radius 1 by default")
  -- Turned by 45 degrees the square's corners point along the axes: 6.5
  -- right of its centre is inside, and its old corner is no longer.
  t.eq(g_collision.IsCollidingRC(rect, {x = 11.5, y = 5, r = 0.1}, math.pi / 4), true, "turned corner")
  t.eq(g_collision.IsCollidingRC(rect, {x = 10.5, y = 10.5, r = 1}), true, "near the corner, unturned")
  t.eq(g_collision.IsCollidingRC(rect, {x = 10.5, y = 10.5, r = 1}, math.pi / 4), false, "near the corner, turned")
  g_test.Mark()
  t.eq(g_collision.IsCollidingRC(rect, 3), true, "a number for the circle: (0, 0, 1) on the corner")
  t.eq(t.logged("[LuaBase][Warning][Circle]Argument 2 is not a table"), 1, "the warning\n" .. t.log())
end)

t.case("queries without objects answer empty tables and unchanged velocities", function()
  t.eq(#g_collision.GetCollidingObjects(nil, -1, false), 0, "nil object")
  t.eq(#g_collision.GetNearObjects(nil, 12, true, 3), 0, "nil object, no group")
  local v = g_collision.AdjustCollision({x = 3, y = 4}, 1, nil, {})
  t.eq(v.x .. "," .. v.y .. "," .. v.z, "3,4,-1", "AdjustCollision with a nil object")
  v = g_collision.AdjustCollisionIndependent({x = 3, y = 4}, 1, nil, {1, "x"})
  t.eq(v.x .. "," .. v.y .. "," .. v.z, "3,4,-1", "AdjustCollisionIndependent with a nil object")
  t.eq(g_collision.CheckCollision({x = 0, y = 0, w = 5, h = 5}, nil, {}, true), false, "an empty list")
end)

t.done()
