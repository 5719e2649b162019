-- g_level's combo accessors in the real program: each reads or writes one
-- field of the combo record, the reset gives a fresh record, the key bag
-- alternates, and the loose values beside the record keep their own.
local t = require("support.luatest")
local scene = require("support.scene")

g_test.Step(2)

t.case("every getter reads what its setter wrote", function()
  local numbers = {
    speedUp = -4.5, playerStarted = 33.25, timer = 7.5, oldCameraSpeed = 12.5, started = -8.75,
    cameraSpeed = 60.5, comboHits = -3, randomKey = 9, keyFrame = 5, dir = 1, finalSpr = 7,
  }
  for field, value in pairs(numbers) do
    g_level["SetComboStatus_" .. field](value)
    t.eq(g_level["GetComboStatus_" .. field](), value, field)
  end
  for _, field in ipairs({"AttackReady", "AttackTurn"}) do
    for _, value in ipairs({false, true}) do
      g_level["SetComboStatus_" .. field](value)
      t.eq(g_level["GetComboStatus_" .. field](), value, field)
    end
  end
  g_level.SetComboStatus_posTarget({x = 12.5, y = -3})
  local p = g_level.GetComboStatus_posTarget()
  t.eq(p.x, 12.5, "posTarget.x")
  t.eq(p.y, -3, "posTarget.y")
  t.eq(type(g_level.GetComboStatus_posTarget()), "table", "a new table each time")
  t.truthy(g_level.GetComboStatus_posTarget() ~= p, "not the same table")
end)

t.case("originalX keeps the whole part of the number", function()
  for _, c in ipairs({{3.7, 3}, {-3.7, -3}, {0.2, 0}, {41, 41}}) do
    g_level.SetComboStatus_originalX(c[1])
    t.eq(g_level.GetComboStatus_originalX(), c[2], "originalX of " .. c[1])
  end
end)

t.case("ResetComboStatus gives a fresh record and leaves the combo state", function()
  g_level.SetComboState(7)
  g_level.SetComboStatus_cameraSpeed(1)
  g_level.SetComboStatus_finalSpr(2)
  g_level.SetComboStatus_AttackReady(false)
  g_level.SetComboStatus_AttackTurn(true)
  g_level.SetComboStatus_posTarget({x = 5, y = 6})
  g_level.SetComboStatus_randomKey(3)
  g_level.SetComboStatus_playerStarted(9)
  g_level.ResetComboStatus()
  t.eq(g_level.GetComboStatus_cameraSpeed(), 35, "cameraSpeed")
  t.eq(g_level.GetComboStatus_finalSpr(), 18, "finalSpr")
  t.eq(g_level.GetComboStatus_AttackReady(), true, "AttackReady")
  t.eq(g_level.GetComboStatus_AttackTurn(), false, "AttackTurn")
  t.eq(g_level.GetComboStatus_target(), nil, "target")
  t.eq(g_level.GetComboStatus_randomKey(), 0, "randomKey")
  t.eq(g_level.GetComboStatus_playerStarted(), 0, "playerStarted")
  local p = g_level.GetComboStatus_posTarget()
  t.eq(p.x .. "," .. p.y, "0,0", "posTarget")
  t.eq(g_level.GetComboState(), 7, "the combo state is not part of the record")
  g_level.SetComboState(0)
end)

t.case("the key bag never repeats and deals each key once per round", function()
  g_level.ResetComboStatus()
  g_level.SetComboStatus_randomKey(2)
  for round = 1, 5 do
    local seen = {}
    for _ = 1, 4 do
      local key = g_level.GetComboStatus_GenerateKey()
      t.truthy(key >= 0 and key <= 3, "a key of 0 to 3: " .. key)
      t.eq(seen[key], nil, "key " .. key .. " twice in round " .. round)
      seen[key] = true
    end
  end
  local last = g_level.GetComboStatus_GenerateKey()
  for _ = 1, 30 do
    local key = g_level.GetComboStatus_GenerateKey()
    t.truthy(key ~= last, "the same key twice in a row")
    last = key
  end
  t.eq(g_level.GetComboStatus_randomKey(), 2, "the expected key is left alone")
end)

t.case("the target takes objects and nil", function()
  local state = scene.Open(1)
  local object = LuaObject(10, 20)
  function object:OnIsDead() return false end
  g_level.SetComboStatus_target(object)
  local target = g_level.GetComboStatus_target()
  t.truthy(target ~= nil, "an object table")
  t.eq(target:GetMyRef(), object:GetMyRef(), "the same object")
  g_level.SetComboStatus_target(nil)
  t.eq(g_level.GetComboStatus_target(), nil, "nil clears it")
  -- An object that goes with its state leaves no target behind.
  g_level.SetComboStatus_target(object)
  state.data.canClose = true
  g_test.Step(3)
  t.eq(g_level.GetComboStatus_target(), nil, "cleared with its object")
end)

t.case("the combo state, useCamera, the back script and the switches", function()
  g_level.SetComboState(12)
  t.eq(g_level.GetComboState(), 12, "combo state")
  g_level.SetComboState(0)
  -- Setters without getters: they take any value without a word.
  g_test.Mark()
  g_level.SetComboStatus_useCamera(0)
  g_level.SetComboStatus_backScript("noSuchFunction")
  g_level.SetComboStatus_isFreeCombo(true)
  g_level.SetComboStatus_pauseParticles(true)
  g_level.SetComboStatus_followDuringCombo(false)
  t.eq(#g_test.Lines(), 0, "nothing logged\n" .. t.log())
  g_level.ResetComboStatus()
  g_level.SetComboStatus_useCamera(1)
end)

t.case("missing arguments read as the binding's defaults", function()
  g_test.Mark()
  g_level.SetComboStatus_timer()
  t.eq(g_level.GetComboStatus_timer(), -1, "a missing float")
  g_level.SetComboStatus_comboHits()
  t.eq(g_level.GetComboStatus_comboHits(), 0, "a missing int")
  g_level.SetComboStatus_AttackReady()
  t.eq(g_level.GetComboStatus_AttackReady(), false, "a missing bool")
  g_level.SetComboStatus_posTarget()
  t.eq(g_level.GetComboStatus_posTarget().x, 0, "a missing point")
  t.truthy(t.logged("is nil on SetComboStatus_timer") == 1, "the nil warning\n" .. t.log())
  g_level.ResetComboStatus()
end)

t.case("SetComboStatus_speedUp is there once, among the table's functions", function()
  local count = 0
  for name in pairs(g_level) do
    if name == "SetComboStatus_speedUp" then count = count + 1 end
  end
  t.eq(count, 1, "one entry")
  local names = {}
  for name, value in pairs(g_level) do
    if type(value) == "function" and (name:find("Combo") or name == "Reset_originalCameraPosition") then
      names[#names + 1] = name
    end
  end
  t.eq(#names, 44, "the combo accessors")
end)

t.case("the camera position: nothing without a level, the level camera's corner with one", function()
  g_level.ResetComboStatus()
  g_level.Reset_originalCameraPosition()
  local p = g_level.GetComboStatus_originalCameraPosition()
  t.eq(p.x .. "," .. p.y, "0,0", "no level: unchanged")
  t.eq(scene.Level(), 0, "the demo level runs")
  t.eq(g_level.CanFollowBackOnCombo(), 1, "a new level follows back")
  g_level.Reset_originalCameraPosition()
  p = g_level.GetComboStatus_originalCameraPosition()
  t.eq(type(p.x) .. type(p.y), "numbernumber", "a point")
  t.eq(g_level.GetComboState(), 0, "the level's first frame leaves no combo")
  g_level.Close()
  g_test.Step(3)
end)

t.done()
