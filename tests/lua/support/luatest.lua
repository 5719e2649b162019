-- The cases of a test group run by the program's test mode (TARN_LUA_TEST).
-- Each case runs in protected mode and prints one line that the group's
-- test reads: "[LuaTest] ok <name>" or "[LuaTest] FAIL <name>: <why>".
-- done() prints the tally and must come last: a group that stops early
-- never prints it.
local luatest = {passed = 0, failed = 0}

local function show(value)
  if type(value) == "string" then
    return string.format("%q", value)
  end
  return tostring(value)
end

function luatest.case(name, body)
  local ok, problem = xpcall(body, debug.traceback)
  if ok then
    luatest.passed = luatest.passed + 1
    print("[LuaTest] ok " .. name)
  else
    luatest.failed = luatest.failed + 1
    print("[LuaTest] FAIL " .. name .. ": " .. tostring(problem))
  end
end

function luatest.eq(actual, expected, what)
  if actual ~= expected then
    error(string.format("%s: expected %s, got %s", what or "value", show(expected), show(actual)), 2)
  end
end

function luatest.near(actual, expected, tolerance, what)
  if type(actual) ~= "number" or math.abs(actual - expected) > tolerance then
    error(string.format("%s: expected %s (within %s), got %s", what or "value", show(expected), show(tolerance),
                        show(actual)), 2)
  end
end

function luatest.truthy(value, what)
  if not value then
    error((what or "value") .. " is " .. show(value), 2)
  end
end

-- Runs body in protected mode; it must raise an error containing `part`.
function luatest.raises(body, part, what)
  local ok, message = pcall(body)
  if ok then
    error((what or "call") .. " raised no error", 2)
  end
  if part and not string.find(tostring(message), part, 1, true) then
    error(string.format("%s raised %s, not %s", what or "call", show(message), show(part)), 2)
  end
  return message
end

-- How many of the lines logged since the last g_test.Mark() hold `part`.
function luatest.logged(part)
  local count = 0
  for _, line in ipairs(g_test.Lines()) do
    if string.find(line, part, 1, true) then
      count = count + 1
    end
  end
  return count
end

-- The lines logged since the last mark, as one text (for messages).
function luatest.log()
  return table.concat(g_test.Lines(), "\n")
end

-- Runs a full collection twice: the second collects what the first freed.
function luatest.collect()
  collectgarbage()
  collectgarbage()
end

-- The object table booked under the id in __REFS, in whichever state's
-- table holds it (scripts do not know the current state's key).
function luatest.booked(id)
  for _, objects in pairs(__REFS) do
    if type(objects) == "table" and objects[id] ~= nil then
      return objects[id]
    end
  end
  return nil
end

-- The names of the functions a class or global table holds, sorted and
-- joined by spaces, without the class tables' "__gc" and "destroy".
function luatest.functions(holder)
  local names = {}
  for name, value in pairs(holder) do
    if type(value) == "function" and name ~= "__gc" and name ~= "destroy" then names[#names + 1] = name end
  end
  table.sort(names)
  return table.concat(names, " ")
end

-- The words of the text, sorted and joined by spaces.
function luatest.sorted(text)
  local words = {}
  for word in string.gmatch(text, "%S+") do words[#words + 1] = word end
  table.sort(words)
  return table.concat(words, " ")
end

-- Runs body in the render pass of the next frame, after the state has
-- drawn and while the screen target is bound, so that what it draws is in
-- the target when the frame ends (g_test.Pixel reads it). An error inside
-- is raised again here.
function luatest.draw(body)
  local ran, problem = false, nil
  local event = g_schedule.AddEvent(function()
    ran = true
    local ok, message = xpcall(body, debug.traceback)
    if not ok then problem = message end
  end, 0)
  g_schedule.SetExecutionTime(event, 1)
  -- A frame that starts a state renders nothing.
  for _ = 1, 5 do
    g_test.Step(1)
    if ran then break end
  end
  if not ran then error("no frame was rendered", 2) end
  if problem then error(problem, 2) end
end

-- The screen target's pixel as "r,g,b,a".
function luatest.pixel(x, y)
  local p = g_test.Pixel(x, y)
  return string.format("%d,%d,%d,%d", p.r, p.g, p.b, p.a)
end

-- Whether any target pixel of the logical pixel (x, y) has the colour
-- "r,g,b,a": a line is one target pixel thick, whatever the window's scale.
function luatest.touched(x, y, colour)
  local scale = g_test.TargetScale()
  for j = y * scale, y * scale + scale - 1 do
    for i = x * scale, x * scale + scale - 1 do
      local p = g_test.TargetPixel(i, j)
      if string.format("%d,%d,%d,%d", p.r, p.g, p.b, p.a) == colour then return true end
    end
  end
  return false
end

function luatest.done()
  print(string.format("[LuaTest] done %d passed, %d failed", luatest.passed, luatest.failed))
end

return luatest
