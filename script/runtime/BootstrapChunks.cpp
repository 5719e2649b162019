/*
 * Holds the two Lua texts the runtime runs: the bootstrap defines, over the object registry
 * __REFS, object creation (registered under the state's table by the object's id), hook calls that
 * answer false when no object or hook exists, per-state tables, and clearing with a collection.
 * Its last line indexes __REFS, so __REFS must already be a table when it runs. FieldCall.cpp
 * recognises CallFromField by comparing its source with this exact text and its definition line.
 */
#include "script/runtime/BootstrapChunks.h"

// State keys are the numbers native code passes for states (the state's
// address, 0 for none); object keys are the objects' ids.
const char* const kBootstrapChunk = R"lua(
function New(state, objtype, ...)
  local obj = objtype(...)
  __REFS[state][obj.id] = obj
  return obj
end
local function objectsOf(state, str)
  local objects = __REFS[state]
  if objects == nil then
    print("No such state " .. state .. " inserted int the call of " .. str)
  end
  return objects
end
function CallFromField(state, index, str, ...)
  -- Called for every hook of every object each frame: no helper call, and
  -- the hook is looked up once.
  local objects = __REFS[state]
  if objects == nil then
    print("No such state " .. state .. " inserted int the call of " .. str)
    return false
  end
  local obj = objects[index]
  if obj ~= nil then
    local hook = obj[str]
    if hook ~= nil then
      return hook(obj, ...)
    end
  end
  return false
end
function CallOnField(state, index, str, ...)
  local objects = objectsOf(state, str)
  local obj = objects and objects[index]
  if obj ~= nil and type(_G[str]) == "function" then
    _G[str](obj, ...)
  end
  return false
end
function MakeState(state, masterState)
  __REFS[state] = {}
  local master = __REFS[masterState]
  if master ~= nil and master[state] ~= nil then
    __REFS[state][state] = master[state]
  end
end
function ClearInstances(state)
  __REFS[state] = {}
  collectgarbage()
end
__REFS[0] = {}
)lua";

// Setting __REFS to nil makes every registered object collectable. collectgarbage('count') answers
// in kilobytes, so a drop from 512 to 500 prints 12288 bytes.
const char* const kCloseChunk = R"lua(
__REFS = nil
local before = collectgarbage('count')
collectgarbage()
print((before - collectgarbage('count')) * 1024 .. " bytes where released.")
)lua";
