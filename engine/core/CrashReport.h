#pragma once
// The crash report's text. Everything here except PrepareCrashReport is safe
// inside a fatal-signal handler: no allocator, no stdio, no locale.
#include <cstdint>
#include <string>
#include <string_view>

class CrashText;

// What the game shows of itself in a crash report: it points these at its
// own values at start-up, and they must stay where they are from then on
// (the handler reads them while the program may be broken). Unset values
// print empty (0 for the player).
struct CrashReportValues {
    const std::string* palette = nullptr;
    const std::string* level = nullptr;
    const int32_t* playerId = nullptr;
};
void SetCrashReportValues(const CrashReportValues& values);

// Formats the lines that never change ("== application crashed" and the
// build date) and loads what the backtrace needs, so that the handler only
// copies them. Called when the crash handler is installed.
void PrepareCrashReport();

// The platform's exception name for a code, "Unknown exception" otherwise.
const char* ExceptionName(uint32_t code);

// The report's lines up to and including "  backtrace:": the fixed lines, the
// game's values, the exception and its address.
void WriteCrashReportHeader(CrashText& text, uint32_t code, uintptr_t address);

// One line per frame, counted from 0: "    %d: %s(%s+%#0lx) [0x%016lX]\n",
// or "    %d: %s [0x%016lX]\n" for an address without a symbol.
void WriteBacktrace(CrashText& text, void* const* frames, int count);

// The frame line for one address from the line backtrace_symbols_fd wrote
// for it ("module(symbol+0xoffset)[0xaddress]"); a module it could not name
// is "Unknown".
void AppendBacktraceLine(CrashText& text, int index, std::string_view symbolsLine, uintptr_t address);
