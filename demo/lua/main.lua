-- Entry script of the demo game: shows the script runtime at work in
-- "console.txt" (log lines, timed events of both kinds, stopping an event).
g_console.print("Kestrun demo: main.lua loaded")

-- Runs once, about half a second after start, with its extra arguments.
g_schedule.AddEvent(function(what, count)
  g_console.print("Timed event: " .. what .. " after " .. count .. " units")
end, 5, "hello", 5)

-- Runs three times (count 2), one second apart.
local ticks = 0
g_schedule.LoopEvent(function()
  ticks = ticks + 1
  g_console.print("Loop event tick " .. ticks)
end, 10, 2)

-- A render-pass event that stops itself after its second call.
local frames = 0
local renderEvent
renderEvent = g_schedule.LoopEvent(function()
  frames = frames + 1
  g_console.print("Render event call " .. frames)
  if frames == 2 then
    g_schedule.Stop(renderEvent)
  end
end, 1, -2)
g_schedule.SetExecutionTime(renderEvent, 1)

-- The option screens' texts, by locale key; a key without a text shows as
-- itself.
local optionTexts = {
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
  ["options-controls"] = "controls:",
  ["options-key"] = "%s",
  ["options-dashtip"] = "dash keeps its own button",
  ["options-rebind"] = "rebind all",
  ["options-resetdefault"] = "reset to defaults",
  ["options-jumpconfirm"] = "jump: keep these",
  ["options-pressreset"] = "any other: defaults",
}
-- The game's start-up calls this once its script API is registered.
function finishLoad()
  for key, text in pairs(optionTexts) do
    g_engine.RegisterLocale(key, text)
  end
end
