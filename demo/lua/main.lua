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
  ["save-select"] = "chosen: slot %s",
  ["save-empty"] = "slot %s: new game",
  ["save-used"] = "slot %s: continue",
  ["save-over"] = "slot %s: game over",
  ["save-damaged"] = "slot %s: damaged",
  ["save-about"] = "slot %s: lives %s, levels done %s",
  ["save-about-over"] = "slot %s: game over, levels done %s",
  ["save-continue"] = "continue",
  ["save-refill"] = "continue with %s lives",
  ["save-anew"] = "start anew",
  ["save-back"] = "attack: back",
  ["save-anew-ask"] = "start slot %s anew?",
  ["save-anew-lost"] = "all its progress is lost",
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
--
-- The engine tells a save; of anything else only a plain file of four
-- bytes is read. Lua's io cannot ask what a file is, and a pipe opened to
-- be read waits for a writer for ever: opened for update instead, it opens
-- at once and gives itself away by having no end to seek to (a device's is
-- at 0), so nothing but a plain file's four bytes is ever read. What is not
-- there is "empty"; what cannot be opened otherwise is "damaged".
local noSuchFile = 2
local function slotState(slot)
  if g_level.GetHasSave(slot) then return "used" end
  local file, _, code = io.open(baseFolder .. slotFile(slot), "r+b")
  if not file then
    if code == noSuchFile then return "empty" end
    return "damaged"
  end
  local bytes = ""
  if file:seek("end") == 4 and file:seek("set") then bytes = file:read(4) or "" end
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

-- A menu text as "finishLoad" registered it, its "%s" filled in with the
-- values in order.
local function text(key, ...)
  local values, used = { ... }, 0
  return (string.gsub(g_engine.tr(key), "%%s", function()
    used = used + 1
    return tostring(values[used] or "")
  end))
end

-- The heroes a player may choose, by player id: the hero on foot, the
-- second hero, and the one the demo level's script writes.
local heroes = 3

-- A new game's lives: what a slot goes on with after a game over.
local freshLives = 6

-- The title's play entry: a save-slot menu, written as a script state. Up
-- and down move the cursor over the slots, then the level row and the hero
-- row; moving it chooses nothing. Jump or enter on a slot chooses it: an
-- empty one at once (a new game), a used one on a page that offers to
-- continue it or to start it anew (asking again before its progress goes),
-- a damaged one after asking whether to start anew on it; the cursor then
-- goes on to the level row. The chosen slot stays named in the heading and
-- bracketed on its row whatever row the cursor is on. Left and right
-- choose the level or the hero on their rows; jump or enter there starts
-- the level on the chosen slot with that hero, attack goes back to the
-- title. The level row says whether the slot has completed the level. When
-- the level ends the menu shows why; after a game over it offers to go on
-- with the slot with fresh lives, its levels done kept, or to start it
-- anew. Play time counts into the save while a level runs (the "-sr" timer
-- shows it). The state's "lines" are the texts it shows, top to bottom.
function callBeginSaveSelect()
  local menu = LuaGameState()
  local rows = slots + 2
  local levelRow, heroRow = slots, slots + 1
  local cursor, slot, level = 0, 0, 1
  local hero = g_level.GetPlayerId()
  if hero < 1 or hero > heroes then hero = 1 end
  local result = nil
  local font = nil
  -- What each slot holds: "used", "over" (used, and out of lives),
  -- "empty" or "damaged", and the lives and levels done of a used one;
  -- read when the menu opens and when a level ends.
  local states, about = {}, {}
  -- The page the menu shows: "list" (the slots, the level and the hero),
  -- "slot" (go on with the asked slot or start it anew; "choice" is its
  -- cursor), "anew" (asking before the asked slot's progress goes) or
  -- "damaged" (asking before the asked damaged slot is overwritten).
  local page, asked, choice = "list", 0, 0
  menu.lines = {}

  local function levelsDone()
    local done = 0
    for flag = 1, levelFlags do
      if g_level.GetCompletionStatus(flag) then done = done + 1 end
    end
    return done
  end

  -- The game-wide progress becomes the chosen slot's; a slot that holds
  -- no save starts a new game.
  local function readSlot()
    if states[slot] == "used" or states[slot] == "over" then
      g_level.LoadFromFile(slot)
    else
      g_level.Reset()
    end
  end

  -- A used slot is read as a level reads it, by the game's rules: a hard
  -- game lost on it is killed by the load, and the slot is empty. The
  -- chosen slot's progress is read last.
  local function readStates()
    for s = 0, slots - 1 do
      states[s] = slotState(s)
      if states[s] == "used" then
        if not g_level.LoadFromFile(s) then
          states[s] = "damaged"
        elseif not g_level.GetHasSave(s) then
          states[s] = "empty"
        else
          about[s] = { lives = g_player.GetLives(), done = levelsDone() }
          if about[s].lives <= 0 then states[s] = "over" end
        end
      end
    end
    readSlot()
  end

  -- From here the slot is the one levels start on; the cursor goes on to
  -- the level row. A slot whose file the menu just wrote is read again.
  local function choose(s, written)
    slot = s
    if written then readStates() else readSlot() end
    page, cursor = "list", levelRow
  end

  local function ask(which, s)
    if which == "slot" then choice = 0 end
    page, asked = which, s
  end

  -- Out of lives, the slot goes on with a new game's lives and keeps the
  -- levels it has done; written at once, so that it reads "continue".
  local function refill(s)
    g_level.LoadFromFile(s)
    g_player.SetLives(freshLives)
    g_level.SaveOnFile(s)
    g_console.print("Save select: slot " .. (s + 1) .. " goes on with " .. freshLives .. " lives")
    choose(s, true)
  end

  -- The slot's file is killed, so it reads as a new game; the level
  -- writes the new game when it starts.
  local function startAnew(s)
    g_level.ResetSave(s)
    g_console.print("Save select: slot " .. (s + 1) .. " starts anew")
    choose(s, true)
  end

  local function startLevel()
    readSlot()
    g_level.SetPlayerId(hero)
    g_level.MarkCountGameplay(true)
    g_level.StartLevel(levels[level], slot)
  end

  local function marked(line, row, at)
    if row == at then return "> " .. line .. " <" end
    return line
  end

  local function slotLine(s)
    local line = text("save-" .. states[s], s + 1)
    if s == slot then return "[" .. line .. "]" end
    return line
  end

  local function slotPage()
    local info = about[asked] or { lives = 0, done = 0 }
    if states[asked] == "over" then
      return { text("save-about-over", asked + 1, info.done), marked(text("save-refill", freshLives), 0, choice),
        marked(text("save-anew"), 1, choice), text("save-back") }
    end
    return { text("save-about", asked + 1, info.lives, info.done), marked(text("save-continue"), 0, choice),
      marked(text("save-anew"), 1, choice), text("save-back") }
  end

  local function makeLines()
    if page == "damaged" then
      menu.lines = { text("save-overwrite", slotFile(asked)), text("save-overwrite-yes"), text("save-overwrite-no") }
      return
    elseif page == "anew" then
      menu.lines = { text("save-anew-ask", asked + 1), text("save-anew-lost"), text("save-overwrite-yes"),
        text("save-overwrite-no") }
      return
    elseif page == "slot" then
      menu.lines = slotPage()
      return
    end
    local lines = { text("save-select", slot + 1) }
    for s = 0, slots - 1 do
      lines[#lines + 1] = marked(slotLine(s), s, cursor)
    end
    local done = completed(level)
    lines[#lines + 1] = marked(text(done and "save-level-done" or "save-level", text("level-" .. level)), levelRow, cursor)
    lines[#lines + 1] = marked(text("save-hero", text("hero-" .. hero)), heroRow, cursor)
    if result then lines[#lines + 1] = text("save-last", result) end
    menu.lines = lines
  end

  function menu:OnBegin()
    font = makeFont()
    readStates()
    makeLines()
  end

  local function confirmed(pressed)
    return pressed(g_controls.TE_KEY_A) or pressed(g_controls.TE_KEY_PAUSE)
  end

  -- Jump or enter on the list: a slot row chooses its slot (asking first
  -- on a used or damaged one), the other rows start the level, unless the
  -- chosen slot cannot be played as it is (out of lives or damaged).
  local function confirm()
    local s = cursor < slots and cursor or slot
    if cursor < slots and states[s] == "empty" then
      choose(s)
    elseif cursor >= slots and (states[s] == "used" or states[s] == "empty") then
      startLevel()
    else
      ask(states[s] == "damaged" and "damaged" or "slot", s)
    end
  end

  local function updateList(pressed)
    if pressed(g_controls.TE_KEY_DOWN) then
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
    elseif confirmed(pressed) then
      confirm()
    elseif pressed(g_controls.TE_KEY_X) then
      menu.data.canClose = true
    end
  end

  -- The slot page: up and down between going on and starting anew;
  -- attack goes back to the list.
  local function updateSlotPage(pressed)
    if pressed(g_controls.TE_KEY_DOWN) or pressed(g_controls.TE_KEY_UP) then
      choice = 1 - choice
    elseif confirmed(pressed) then
      if choice == 1 then
        ask("anew", asked)
      elseif states[asked] == "over" then
        refill(asked)
      else
        choose(asked)
      end
    elseif pressed(g_controls.TE_KEY_X) then
      page = "list"
    end
  end

  -- Before a slot's progress goes: jump or enter starts it anew, attack
  -- keeps it and goes back to where the question came from.
  local function updateQuestion(pressed)
    if confirmed(pressed) then
      startAnew(asked)
    elseif pressed(g_controls.TE_KEY_X) then
      page = page == "anew" and "slot" or "list"
    end
  end

  function menu:OnUpdate(dt)
    local pressed = g_controls.KeyPress
    if page == "list" then
      updateList(pressed)
    elseif page == "slot" then
      updateSlotPage(pressed)
    else
      updateQuestion(pressed)
    end
    makeLines()
  end

  function menu:OnResume()
    g_level.MarkCountGameplay(false)
    local status = g_level.GetClosedStatus()
    readStates()
    result = (closedTexts[status] or tostring(status)) ..
      (completed(level) and ", level " .. level .. " done" or "")
    g_console.print("Save select: the level ended: " .. result)
    -- A game over leaves the slot out of lives: the menu offers at once
    -- to go on with it or to start it anew.
    if states[slot] == "over" then ask("slot", slot) end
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
