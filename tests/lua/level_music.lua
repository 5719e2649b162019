-- g_level's music on the null audio device: the level's two tracks, the
-- title's, fades, tracks replaced by scripts, a music table kept after its
-- level is gone, and sounds placed by where they happen.
local t = require("support.luatest")
local scene = require("support.scene")

local THEME, BOSS = "bgmusic:theme.ogg", "bgmusic:bossfight.ogg"
local NULL_REFERENCE = "[LUA] on RegisterObject, null reference."

-- Every call of a getter hands the owner's sound over anew: a new table,
-- booked in place of the one before; destroying a table leaves the sound.
local function newTableEachCall(getter, what)
  local first, second = getter(), getter()
  t.eq(rawequal(first, second), false, what .. ": a new table")
  t.eq(second.id, first.id, what .. ": of the same sound")
  t.truthy(rawequal(t.booked(second.id), second), what .. ": the later table booked")
  first:destroy()
  t.eq(second:GetClassType(), 1, what .. ": the sound outlives a destroyed table")
  t.eq(getter().id, first.id, what .. ": and is handed over again")
end

g_test.Step(2)

t.case("the title's music", function()
  local music = g_level.GetTitleBGM()
  t.eq(music.type, "class Sound", "a Sound")
  t.eq(music:GetFileName(), THEME, "its tune")
  t.eq(music:GetClassType(), 1, "on the music channel")
  newTableEachCall(g_level.GetTitleBGM, "GetTitleBGM")
  t.eq(music:IsPlaying(), true, "still playing")
end)

t.case("without a level the getters raise and the rest does nothing", function()
  t.raises(function() g_level.GetBGM() end, NULL_REFERENCE, "GetBGM")
  t.raises(function() g_level.GetBossBGM() end, NULL_REFERENCE, "GetBossBGM")
  g_test.Mark()
  g_level.checkMusicRunning(true)
  g_level.SetBossBGM(BOSS)
  g_level.SetBGM(Sound(BOSS))
  g_level.FadeInBGM(1); g_level.FadeOutBGM(1); g_level.FadeInBossBGM(1); g_level.FadeOutBossBGM(1)
  t.eq(#g_test.Lines(), 0, "nothing logged\n" .. t.log())
end)

t.eq(scene.Level(), 0, "the demo level runs")

t.case("the level's tracks as loaded", function()
  local music = g_level.GetBGM()
  t.eq(music:GetFileName(), THEME, "level music")
  t.eq(music:GetClassType(), 1, "on the music channel")
  t.eq(g_level.GetBossBGM():GetFileName(), THEME, "boss music")
  t.truthy(g_level.GetBGM().id ~= g_level.GetBossBGM().id, "two sounds")
  newTableEachCall(g_level.GetBGM, "GetBGM")
  newTableEachCall(g_level.GetBossBGM, "GetBossBGM")
end)

t.case("SetBossBGM and SetBGM install new tracks that wait to be started", function()
  g_level.SetBossBGM(BOSS)
  local boss = g_level.GetBossBGM()
  t.eq(boss:GetFileName(), BOSS, "the new boss music")
  t.eq(boss:GetClassType(), 1, "on the music channel")
  t.eq(boss:IsPlaying(), false, "not started")
  g_level.FadeInBossBGM(0.5)
  t.eq(boss:IsPlaying(), true, "a fade-in starts it")

  local mine = Sound("sound:blip.wav")
  g_level.SetBGM(mine)
  local music = g_level.GetBGM()
  t.eq(music:GetFileName(), "sound:blip.wav", "a copy of the script's sound")
  t.eq(music:GetClassType(), 1, "moved to the music channel")
  t.eq(mine:GetClassType(), 0, "the script's sound stays where it was")
  t.eq(music:IsPlaying(), false, "not started")
  mine:destroy()
  t.eq(music:IsOpen(), true, "the copy outlives the script's sound")
  g_level.FadeInBGM(0.5)
  t.eq(music:IsPlaying(), true, "FadeInBGM starts it")
  g_level.SetBGM(Sound(THEME))
  t.eq(music:IsPlaying(), false, "the replaced track is stopped and gone")
end)

t.case("SetBGM with nil installs a sound of nothing", function()
  g_test.Mark()
  g_level.SetBGM(nil)
  t.eq(t.logged("is nil on SetBGM"), 1, "the nil warning\n" .. t.log())
  t.eq(g_level.GetBGM():IsOpen(), false, "no buffer")
  g_level.SetBGM(Sound(THEME))
end)

t.case("fades run in the frame loop", function()
  local music = g_level.GetBGM()
  music:Play(true)
  t.eq(music:IsPlaying(), true, "playing")
  g_level.FadeOutBGM(2)
  for _ = 1, 60 do
    g_test.Step(1)
    if not music:IsPlaying() then break end
  end
  t.eq(music:IsPlaying(), false, "faded out and stopped")
  g_level.FadeOutBGM(2)
  t.eq(music:IsPlaying(), false, "a fade-out of silent music does nothing")
end)

t.case("checkMusicRunning brings the level music back when no boss is there", function()
  local music = g_level.GetBGM()
  music:Stop()
  g_level.checkMusicRunning(false)
  t.eq(music:IsPlaying(), false, "without fadeIn nothing starts")
  g_level.checkMusicRunning(true)
  t.eq(music:IsPlaying(), true, "faded in")
  g_level.checkMusicRunning(true)
  t.eq(music:IsPlaying(), true, "still playing")
end)

t.case("placed sounds take their defaults and a nil object plays nothing", function()
  g_test.Mark()
  g_level.Make3DEffect(nil, "sound:blip.wav")
  g_level.MakePosition3DEffect({x = 80, y = 72}, "sound:blip.wav")
  g_level.MakePosition3DEffect({x = 80, y = 72}, "sound:blip.wav", 50, {x = 0, y = 0, w = 0, h = 0}, 1.5)
  t.eq(t.logged("arguments"), 0, "optional arguments\n" .. t.log())
end)

t.case("a music table kept after its level is gone reaches nothing", function()
  local music = g_level.GetBGM()
  local boss = g_level.GetBossBGM()
  g_level.Close()
  g_test.Step(3)
  t.eq(g_level.GetClosedStatus(), 0, "closed")
  t.eq(music:IsPlaying(), false, "answers as nothing")
  t.eq(boss:GetFileName(), "", "no name")
  t.raises(function() music:Stop() end, "self reference is a nullpointer", "a method without result")
  t.raises(function() g_level.GetBGM() end, NULL_REFERENCE, "no level again")
  music = nil
  boss = nil
  t.collect()
end)

-- Runs a level to its end with `during` called while it runs; answers the
-- title's tune.
local function levelWithTitleTune(during)
  local title = g_level.GetTitleBGM()
  t.eq(scene.Level(), 0, "a level runs")
  t.eq(title:IsPaused(), true, "the level paused the title's tune")
  if during then during(title) end
  g_level.Close()
  g_test.Step(3)
  return title
end

t.case("the title's tune goes on after a level that left it paused", function()
  t.eq(levelWithTitleTune():IsPlaying(), true, "playing again")
end)

t.case("a title's tune a script stopped or paused itself during a level stays so", function()
  local title = levelWithTitleTune(function(tune)
    tune:Resume()
    t.eq(tune:FadeOut(10, 0), true, "a fade-out to silence")
    for _ = 1, 60 do
      g_test.Step(1)
      if not tune:IsPlaying() then break end
    end
    t.eq(tune:IsPlaying(), false, "stopped by the fade")
  end)
  t.eq(title:IsPlaying(), false, "still stopped after the level")
  title:SetVolume(128)
  title:Play(true)
  title = levelWithTitleTune(function(tune)
    tune:Resume()
    -- A frame's milliseconds of it play on from where it was.
    local from = tune:GetPosition()
    g_test.Step(1)
    t.truthy(tune:GetPosition() ~= from, "played on in a frame")
    tune:Pause()
  end)
  t.eq(title:IsPaused(), true, "still paused, by the script, after the level")
  title:Resume()
  title = levelWithTitleTune(function(tune)
    tune:Resume()
    g_test.Step(5)
    tune:Stop()
    tune:PrePlay()
  end)
  t.eq(title:IsPlaying(), false, "a stopped tune put back on its source is not started")
  title:Play(true)
end)

t.done()
