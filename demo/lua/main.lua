-- The demo game's entry script: the menus' texts and the save menu that
-- the title's play entry opens, from which the levels start.

-- The menus' texts, by locale key; a key without a text shows as itself.
local menuTexts = {
  ["title-play"] = "play",
  ["title-options"] = "options",
  ["title-credits"] = "credits",
  ["title-quit"] = "quit",
  ["title-screen"] = "screen",
  ["title-controls"] = "controls",
  ["options-resume"] = "resume",
  ["options-quit"] = "quit level",
  ["options-paused"] = "paused",
  ["options-kp-remove"] = "controller removed",
  ["options-ready"] = "ready!",
  ["title-sound"] = "sound",
  ["options-resolution"] = "window scale",
  ["options-fullscreen"] = "full screen",
  ["options-bacc"] = "back",
  ["options-close"] = "close",
  ["options-sound"] = "sound",
  ["options-soundtest"] = "sound test",
  ["options-music"] = "music",
  ["options-sfx"] = "effects",
  ["options-whatselect"] = "which controls?",
  ["options-name-keyboard"] = "keyboard",
  ["options-name-joystick"] = "joystick",
  ["options-controls"] = "controls",
  ["options-key"] = "%s",
  ["options-dashtip"] = "dash: down + jump",
  ["options-rebind"] = "rebind all",
  ["options-resetdefault"] = "reset to defaults",
  ["options-jumpconfirm"] = "jump: keep these",
  ["options-pressreset"] = "any other: defaults",
  ["save-select"] = "choose a save",
  ["save-empty"] = "slot %s: new game",
  ["save-used"] = "slot %s: continue",
  ["save-damaged"] = "slot %s: damaged",
  ["save-last"] = "last level: %s",
  ["save-hero"] = "< hero: %s >",
  ["save-overwrite"] = "%s is damaged",
  ["save-overwrite-yes"] = "jump: start anew on it",
  ["save-overwrite-no"] = "attack: keep it",
  ["hero-1"] = "kestrun",
  ["hero-2"] = "rider",
  ["hero-3"] = "scripted",
  ["save-level"] = "< level: %s >",
  ["save-level-done"] = "< level: %s - done >",
  ["level-1"] = "mole den",
  ["level-2"] = "fire hall",
  ["level-3"] = "enemy yard",
  ["level-4"] = "blob works",
  ["level-5"] = "script cave",
  ["level-6"] = "wolf arena",
  ["level-7"] = "bear arena",
  ["level-8"] = "storm arena",
  ["level-9"] = "rival arena",
  ["level-10"] = "titan arena",
  ["level-11"] = "ride",
}

-- The controls as the rebinding screen names them: keys by their names,
-- shortened where the screen is narrow.
local keyTexts = {
  ["up"] = "up", ["down"] = "down", ["left"] = "left", ["right"] = "right",
  ["return"] = "enter", ["escape"] = "esc", ["space"] = "space", ["backspace"] = "back",
  ["left shift"] = "shift", ["right shift"] = "rshift", ["left ctrl"] = "ctrl", ["right ctrl"] = "rctrl",
  ["tab"] = "tab",
}

-- Registers the texts above, once, when the game's script API is there to
-- take them.
local textsRegistered = false
local function registerTexts()
  if textsRegistered then return end
  textsRegistered = true
  for key, text in pairs(menuTexts) do
    g_engine.RegisterLocale(key, text)
  end
  for key, text in pairs(keyTexts) do
    g_engine.RegisterLocale(key, text)
  end
end

-- The game's start-up calls this once its script API is registered.
function finishLoad()
  registerTexts()
end

-- A start straight into a level ("--level") skips "finishLoad", and this
-- file runs before the game's script API exists. Either way the first
-- state the game pushes (the title, or that level) comes after the API,
-- and each push calls "MakeState": the first one registers the texts too,
-- so the level's banner and pause menu read as words, and then leaves
-- "MakeState" as it was.
local makeState = MakeState
function MakeState(state, masterState)
  MakeState = makeState
  makeState(state, masterState)
  registerTexts()
end

-- The demo levels a player chooses from, in order: each level's text is
-- "level-" and its place, and its place is the completion flag its
-- description's save location (place - 1) sets. A save holds ten flags:
-- the ride, which has no end to reach, comes after them.
local levels = {
  "kestrun:levels/demo.xml",
  "kestrun:levels/fire.xml",
  "kestrun:levels/enemies.xml",
  "kestrun:levels/blobs.xml",
  "kestrun:levels/scripted.xml",
  "kestrun:levels/wolfang.xml",
  "kestrun:levels/blastvezi.xml",
  "kestrun:levels/thunder.xml",
  "kestrun:levels/rival.xml",
  "kestrun:levels/titan.xml",
  "kestrun:levels/ride.xml",
}
local slots = 3
-- The completion flags a save holds.
local levelFlags = 10
local function completed(level)
  return level <= levelFlags and g_level.GetCompletionStatus(level)
end
local closedTexts = {
  [-1] = "the level could not be read", [0] = "left", [4] = "game over", [5] = "closed",
  [6] = "no hero", [10] = "quit", [11] = "completed",
}

-- The program's folder, where the saves are: this script is its
-- "lua/main.lua" (read relative to the working folder when the path does
-- not say).
local baseFolder = string.match(debug.getinfo(1, "S").source, "^@(.-)lua/main%.lua$") or ""

-- The file of a save slot; the menu counts its slots from 1, the files
-- from 0.
local function slotFile(slot)
  return "saves/" .. slot .. ".sv"
end

-- A slot is "used" (a save), "empty" (no file, or one its game lost and
-- that says "dead") or "damaged": a file that is no save, which the menu
-- overwrites only when the player says so.
local function slotState(slot)
  if g_level.GetHasSave(slot) then return "used" end
  local file = io.open(baseFolder .. slotFile(slot), "rb")
  if not file then return "empty" end
  local bytes = file:read("*a") or ""
  file:close()
  if bytes == "dead" then return "empty" end
  return "damaged"
end

-- Draws with the menu font when the engine's script API can; the menu
-- works by keys alone when it cannot.
local function makeFont()
  local ok, font = pcall(function()
    local made = CustomFont("kestrun:letras.kelpt")
    made:SetSprite(Sprite("kestrun:letras.png"))
    return made
  end)
  if ok then return font end
  return nil
end

-- A menu text as "finishLoad" registered it, with its "%s" filled in.
local function text(key, value)
  return (string.gsub(g_engine.tr(key), "%%s", tostring(value or "")))
end

-- The heroes a player may choose, by player id: the hero on foot, the
-- second hero, and the one the demo level's script writes.
local heroes = 3

-- The title's play entry: a save-slot menu, written as a script state. Up
-- and down move over the slots, then the level row and the hero row; left
-- and right choose the level or the hero on their rows; jump or enter
-- starts the chosen level on the chosen slot (a new game on an empty slot)
-- with that hero, attack goes back to the title. A damaged slot asks first
-- whether to start anew on it. The level row says whether the slot has
-- completed the level. When the level ends the menu shows why. Play time
-- counts into the save while a level runs (the "-sr" timer shows it). The
-- state's "lines" are the texts it shows, top to bottom.
function callBeginSaveSelect()
  local menu = LuaGameState()
  local rows = slots + 2
  local levelRow, heroRow = slots, slots + 1
  local cursor, slot, level = 0, 0, 1
  local hero = g_level.GetPlayerId()
  if hero < 1 or hero > heroes then hero = 1 end
  local result = nil
  local font = nil
  -- Set while the menu asks whether to overwrite the damaged slot.
  local asking = false
  -- What each slot holds, read when the menu opens and when a level ends.
  local states = {}
  menu.lines = {}

  local function readStates()
    for s = 0, slots - 1 do states[s] = slotState(s) end
  end

  -- The game-wide progress becomes the chosen slot's; a slot that holds
  -- no save starts a new game.
  local function readSlot()
    if states[slot] == "used" then
      g_level.LoadFromFile(slot)
    else
      g_level.Reset()
    end
  end

  local function startLevel()
    asking = false
    readSlot()
    g_level.SetPlayerId(hero)
    g_level.MarkCountGameplay(true)
    g_level.StartLevel(levels[level], slot)
  end

  local function marked(line, row)
    if row == cursor then return "> " .. line .. " <" end
    return line
  end

  local function makeLines()
    if asking then
      menu.lines = { text("save-overwrite", slotFile(slot)), text("save-overwrite-yes"), text("save-overwrite-no") }
      return
    end
    local lines = { text("save-select") }
    for s = 0, slots - 1 do
      lines[#lines + 1] = marked(text("save-" .. states[s], s + 1), s)
    end
    local done = completed(level)
    lines[#lines + 1] = marked(text(done and "save-level-done" or "save-level", text("level-" .. level)), levelRow)
    lines[#lines + 1] = marked(text("save-hero", text("hero-" .. hero)), heroRow)
    if result then lines[#lines + 1] = text("save-last", result) end
    menu.lines = lines
  end

  function menu:OnBegin()
    font = makeFont()
    readStates()
    readSlot()
    makeLines()
  end

  -- While it asks, jump or enter overwrites the damaged slot, attack keeps
  -- it and goes back to the menu.
  local function updateQuestion(pressed)
    if pressed(g_controls.TE_KEY_A) or pressed(g_controls.TE_KEY_PAUSE) then
      startLevel()
    elseif pressed(g_controls.TE_KEY_X) then
      asking = false
    end
  end

  function menu:OnUpdate(dt)
    local pressed = g_controls.KeyPress
    if asking then
      updateQuestion(pressed)
    elseif pressed(g_controls.TE_KEY_DOWN) then
      cursor = (cursor + 1) % rows
    elseif pressed(g_controls.TE_KEY_UP) then
      cursor = (cursor + rows - 1) % rows
    elseif pressed(g_controls.TE_KEY_RIGHT) or pressed(g_controls.TE_KEY_LEFT) then
      local step = pressed(g_controls.TE_KEY_RIGHT) and 1 or -1
      if cursor == levelRow then
        level = (level - 1 + step) % #levels + 1
      elseif cursor == heroRow then
        hero = (hero - 1 + step) % heroes + 1
      end
    elseif pressed(g_controls.TE_KEY_A) or pressed(g_controls.TE_KEY_PAUSE) then
      if states[slot] == "damaged" then
        asking = true
      else
        startLevel()
      end
    elseif pressed(g_controls.TE_KEY_X) then
      self.data.canClose = true
    end
    if cursor < slots and cursor ~= slot then
      slot = cursor
      readSlot()
    end
    makeLines()
  end

  function menu:OnResume()
    g_level.MarkCountGameplay(false)
    local status = g_level.GetClosedStatus()
    readStates()
    readSlot()
    result = (closedTexts[status] or tostring(status)) ..
      (completed(level) and ", level " .. level .. " done" or "")
    g_console.print("Save select: the level ended: " .. result)
    makeLines()
  end

  function menu:OnRender()
    if not font then return end
    pcall(function()
      for i, line in ipairs(menu.lines) do
        font:RenderCentered(line, {x = 80, y = i == 1 and 20 or 28 + i * 12})
      end
    end)
  end

  menu:Setup()
  return menu
end
