#pragma once
// Values of the running game that the crash report names after its build
// date. The engine knows nothing of the game, so the game registers them at
// start-up: each one a label and a pointer to a value that stays at its
// address for the rest of the program. The fatal-signal handler reads them
// while the program may be broken, without locks or the allocator.
#include <cstdint>
#include <string>

class CrashText;

// The label must be a text with static storage ("level" gives the line
// "level: <value>"). A label registered again points at its new value.
// False, with a log line, when the registry is full.
bool RegisterCrashReportText(const char* label, const std::string* value);
bool RegisterCrashReportInt(const char* label, const int32_t* value);
// Forgets every value.
void ClearCrashReportValues();

// Appends "label: value\n" for each value in the order of registration.
// Safe inside a signal handler.
void WriteCrashReportValues(CrashText& text);
