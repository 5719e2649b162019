#pragma once
#include <cstdint>
#include <string>

// Last-chance paths that end the program from outside the frame loop.

// Set by the crash handler and the break signal; the script runtime's close
// then skips its clean-up.
bool IsAbnormalEnd();
void SetAbnormalEnd(bool value);

// Interrupt, terminate and break (here: SIGQUIT) only set flags; the frame
// loop ends and the game closes in order.
void InstallSignalHandlers();
// Writes the lines the signal handler could not write itself (a handler may
// not call the log); called by the main thread.
void FlushSignalLines();

// Fatal signals write "crashreport.log", copy the report to the log, show a
// message box and end the process.
void InstallCrashHandler();

// What the game shows of itself in a crash report: it points these at its
// own values at start-up. Unset values print empty (0 for the player).
struct CrashReportValues {
    const std::string* palette = nullptr;
    const std::string* level = nullptr;
    const int32_t* playerId = nullptr;
};
void SetCrashReportValues(const CrashReportValues& values);

// The platform's exception name for a code, "Unknown exception" otherwise.
const char* ExceptionName(uint32_t code);
// The report's lines up to and including "  backtrace:".
std::string CrashReportHeader(uint32_t code, uintptr_t address);
// "    %d: %s(%s+%#0lx) [0x%016lX]" per frame from the given addresses.
std::string WriteBacktrace(void* const* frames, int count);
