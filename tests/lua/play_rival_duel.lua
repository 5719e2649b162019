-- The rival fought as a person fights him, at 60 Hz: the hero mortal with
-- a new game's lives, moved by the keys alone (walking, the sword, the
-- prompt's key), the test reading only what a player sees: where the two
-- stand, the rival's health bar and the combo prompt. At health 10 and
-- again at 5 the rival vanishes for his sword duel, which the prompt's keys
-- win; the fight then goes on until he is beaten, sends the hero out of his
-- arena and the level completes. A hero who dies starts the fight again.
local t = require("support.luatest")
local play = require("support.play")
local person = require("support.person")

g_test.Step(2)
play.menu()
local slot, flag = 2, 9
local promptKeys = { [0] = "left", [1] = "right", [2] = "up", [3] = "down" }

-- The boss bar: a lit dot for each point of health, two pixels apart.
local function bossHealth()
  local dots = 0
  for i = 0, 19 do
    if g_test.Pixel(95 + 2 * i, 10).r > 200 then dots = dots + 1 end
  end
  return dots
end

-- The duel: the prompt's key, once for each exchange. Notes the health
-- the bar showed when the duel opened.
local function duelFrame(life, combo)
  life.due = false
  if not life.inDuel then
    life.inDuel = true
    life.duels[#life.duels + 1] = life.health
  end
  if combo == 17 and not life.answered then
    person.hold(promptKeys[g_level.GetComboStatus_randomKey()], 0.3)
    life.answered, life.answers = true, life.answers + 1
  elseif combo ~= 17 then
    life.answered = false
  end
end

-- The fight: the sword from just outside his body's reach, on his level.
-- Once a blow has brought him to 10 or 5 he is left alone until his duel
-- opens (a blow would break off his special move).
local function swordFrame(life)
  local hero, rival = person.hero(), life.rival
  local health = bossHealth()
  if health > 0 then life.health = health end
  local right = rival:GetX() + rival:GetWidth() / 2 > hero:GetX() + hero:GetWidth() / 2
  local toward, away = right and "right" or "left", right and "left" or "right"
  local gap = right and rival:GetX() - hero:GetX() - hero:GetWidth() or hero:GetX() - rival:GetX() - rival:GetWidth()
  local level = math.abs(rival:GetY() + rival:GetHeight() - hero:GetY() - hero:GetHeight()) < 6
  life.due = (life.health == 10 or life.health == 5) and life.duels[#life.duels] ~= life.health
  life.swing = life.swing - 1
  if life.due then
    if gap < 40 then person.hold(away, 0.2) end
  elseif gap < 3 then
    person.hold(away, 0.2)
  elseif gap > 14 or not level then
    if level then person.hold(toward, 0.2) end
  elseif life.swing <= 0 then
    person.hold(toward, 0.01)
    person.hold("sword", 0.2)
    life.swing = 8
  end
end

-- One life, from the rival's waking: answers how it ended ("won", "died"
-- or "stalled": no end in time, or a special move due for longer than
-- the move takes without its duel opening) and the life's notes.
local function fightOneLife()
  local deaths = t.logged("Deaths:")
  t.truthy(person.frames(person.framesOf(60), nil, function() return t.logged("Activated rival") > 0 end), "he woke")
  -- The rival: the creature of his size (14 x 21).
  local life = { rival = play.creatures(14, 21)[1], duels = {}, answers = 0, health = 0, swing = 0 }
  local dueFor, ending = 0, "stalled"
  person.frames(person.framesOf(1200), function()
    local combo = g_level.GetComboState()
    if combo ~= 0 then
      duelFrame(life, combo)
    elseif person.alive() then
      life.inDuel = false
      swordFrame(life)
    end
    dueFor = life.due and dueFor + 1 or 0
  end, function()
    if g_level.GetClosedStatus() == 11 then ending = "won" end
    if t.logged("Deaths:") > deaths then ending = "died" end
    return ending ~= "stalled" or dueFor > person.framesOf(60)
  end)
  person.releaseAll()
  return ending, life
end

local function fightToTheEnd(seed)
  play.start("rival", slot)
  g_level.randomseed(seed)
  local clock = person.sixtyHertz()
  local ending, life, lives = "died", nil, 0
  while ending == "died" and lives < 6 do
    g_test.Mark()
    lives = lives + 1
    ending, life = fightOneLife()
  end
  if ending ~= "won" then
    -- The next seed starts from the menu again.
    g_level.Close()
    g_test.Step(3)
    g_test.FrameMilliseconds(clock)
  end
  t.eq(ending, "won", "the fight's end (duels opened at " .. table.concat(life.duels, ", ") .. ")")
  t.eq(table.concat(life.duels, ", "), "10, 5", "the duels opened at health")
  t.eq(life.answers, 10, "prompts answered")
  t.eq(t.logged("5 / 5"), 2, "both duels won on the keys")
  t.eq(t.logged("No sound sources left"), 0, "sound sources")
  play.expectCompleted(slot, flag, 1000)
  play.expectCleanLog()
  g_test.FrameMilliseconds(clock)
end

-- Under seed 6 the hero loses a life late in the fight and wins it anew.
for _, seed in ipairs({1, 6}) do
  t.case("seed " .. seed .. ": the duels open at 10 and 5 and the rival is beaten", function() fightToTheEnd(seed) end)
end

t.done()
