#pragma once
// Test runs of the whole program: when TARN_LUA_TEST names a Lua script,
// the program runs it once start-up is done, inside the running engine,
// instead of its own frame loop. Only such runs get the helper table
// g_test, for what a script cannot see alone:
//   g_test.Step(n)        runs n frames of the engine; answers how many ran
//   g_test.Mark()         starts collecting the log's lines afresh
//   g_test.Lines()        the lines logged since the mark, in order
//   g_test.Pixel(x, y)    {r, g, b, a} of the screen target, from the top-left
//   g_test.Live(class)    how many objects of the script class scripts hold
//                         counted tables of (-1: no such class)
//   g_test.Key(name, down) queues a real key event (SDL's key name, as "x"
//                         or "return"); false for a name SDL does not know
//   g_test.CloseWindow()  queues what the window's close button sends
// The script's own folder is searched first by require.

#include <string>

// The script named by TARN_LUA_TEST, or empty for a normal run.
std::string RequestedLuaTest();

// Runs the test script; answers the program's exit code: 0 when it ran to
// its end, 1 when it could not be loaded or raised an error (logged).
int RunLuaTestScript(const std::string& path);
