-- Started straight into a level ("--level", no title and no "finishLoad"):
-- the texts the level shows (its start banner, its pause menu) are the
-- demo's words, not their keys. Each goes to standard output as
-- "[Flow] text <key> <text>".
g_test.Step(3)
for _, key in ipairs({"options-ready", "options-paused", "options-kp-remove", "options-resume", "options-controls",
                      "options-sound", "title-screen", "options-quit"}) do
  print("[Flow] text " .. key .. " " .. g_engine.tr(key))
end
