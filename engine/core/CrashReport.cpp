#include "engine/core/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "engine/core/BuildInfo.h"
#include "engine/core/CrashText.h"

namespace {
struct NamedCode {
    uint32_t code;
    const char* name;
};
constexpr NamedCode kExceptionNames[] = {
    {0x80000001, "Guard page"},
    {0x80000002, "Datatype misalignment"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0xC0000005, "Access violation"},
    {0xC0000006, "In page error"},
    {0xC0000008, "Invalid handle"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC0000026, "Invalid disposition"},
    {0xC000008C, "Array bounds exceeded"},
    {0xC000008D, "Float denormal operand"},
    {0xC000008E, "Float divide by zero"},
    {0xC000008F, "Float inexact result"},
    {0xC0000090, "Float invalid operation"},
    {0xC0000091, "Float overflow"},
    {0xC0000092, "Float stack check"},
    {0xC0000093, "Float underflow"},
    {0xC0000094, "Integer divide by zero"},
    {0xC0000095, "Integer overflow"},
    {0xC0000096, "Privileged instruction"},
    {0xC00000FD, "Stack overflow"},
};

CrashReportValues gameValues;

// A text value longer than this is cut: a damaged string must not flood the report.
constexpr size_t kMaxValueLength = 512;

// data() and size() only read the string's own fields.
void AppendValue(CrashText& text, const std::string* value) {
    if (value)
        text.Append({value->data(), value->size() < kMaxValueLength ? value->size() : kMaxValueLength});
}

char fixedLines[256];
std::atomic<size_t> fixedLength{0};

void FormatFixedLines() {
    CrashText text(fixedLines);
    text.Append("== application crashed\n").Append("build date: ").Append(BuildDate()).Append("\n");
    fixedLength.store(text.Size(), std::memory_order_release);
}

// A symbol line longer than this (a path and a very long name) is cut and
// then reported without its symbol.
constexpr size_t kMaxSymbolsLine = 4096;

// backtrace_symbols_fd names an address without the allocator but only into
// a descriptor; a pipe brings its line back so that it can be laid out as
// the report's own. Both ends never block: a line too long for the pipe is
// cut rather than hanging the handler.
bool OpenSymbolsPipe(int ends[2]) {
    if (pipe(ends) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        const int flags = fcntl(ends[i], F_GETFL);
        fcntl(ends[i], F_SETFL, flags | O_NONBLOCK);
        fcntl(ends[i], F_SETFD, FD_CLOEXEC);
    }
    return true;
}

size_t ReadSymbolsLine(void* frame, const int ends[2], char* line, size_t capacity) {
    backtrace_symbols_fd(&frame, 1, ends[1]);
    const ssize_t got = read(ends[0], line, capacity);
    char rest[256];
    while (read(ends[0], rest, sizeof rest) > 0) {
    }
    return got > 0 ? static_cast<size_t>(got) : 0;
}

// "0x1f" as printf's "%#lx" writes it: no prefix for zero.
void AppendDisplacement(CrashText& text, uint64_t value) {
    if (value != 0)
        text.Append("0x");
    text.AppendHex(value);
}

bool ParseHex(std::string_view digits, uint64_t& value) {
    if (digits.size() < 3 || digits.substr(0, 2) != "0x" || digits.size() > 18)
        return false;
    value = 0;
    for (char c : digits.substr(2)) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return true;
}
}  // namespace

void SetCrashReportValues(const CrashReportValues& values) {
    gameValues = values;
}

void PrepareCrashReport() {
    FormatFixedLines();
    // The first backtrace loads the unwinder and the first symbol lookup
    // binds it: both may allocate, so they happen now and not while crashing.
    void* frames[2];
    const int count = backtrace(frames, 2);
    int ends[2];
    if (count > 0 && OpenSymbolsPipe(ends)) {
        char line[kMaxSymbolsLine];
        ReadSymbolsLine(frames[0], ends, line, sizeof line);
        close(ends[0]);
        close(ends[1]);
    }
}

const char* ExceptionName(uint32_t code) {
    for (const NamedCode& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "Unknown exception";
}

void WriteCrashReportHeader(CrashText& text, uint32_t code, uintptr_t address) {
    // Formatting the fixed lines is itself safe here; doing it at install
    // time only keeps the handler's work small.
    if (fixedLength.load(std::memory_order_acquire) == 0)
        FormatFixedLines();
    text.Append({fixedLines, fixedLength.load(std::memory_order_acquire)});
    text.Append("pallete: ");
    AppendValue(text, gameValues.palette);
    text.Append("\nlevel: ");
    AppendValue(text, gameValues.level);
    text.Append("\nPlayerId: ").AppendDecimal(gameValues.playerId ? *gameValues.playerId : 0).Append("\n");
    text.Append("exception: ").Append(ExceptionName(code)).Append(" (0x").AppendHex(code, 8).Append(")\n");
    text.Append("exception address: 0x").AppendHex(address, 8).Append("\n");
    text.Append("  backtrace:\n");
}

void WriteBacktrace(CrashText& text, void* const* frames, int count) {
    int ends[2];
    const bool piped = OpenSymbolsPipe(ends);
    char line[kMaxSymbolsLine];
    for (int i = 0; i < count; ++i) {
        const size_t length = piped ? ReadSymbolsLine(frames[i], ends, line, sizeof line) : 0;
        AppendBacktraceLine(text, i, {line, length}, reinterpret_cast<uintptr_t>(frames[i]));
    }
    if (piped) {
        close(ends[0]);
        close(ends[1]);
    }
}

void AppendBacktraceLine(CrashText& text, int index, std::string_view symbolsLine, uintptr_t address) {
    std::string_view module;
    std::string_view symbol;
    uint64_t displacement = 0;
    std::string_view line = symbolsLine;
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    // "module(symbol+0xoffset)[0xaddress]", "module(+0xoffset)[0xaddress]" or
    // "[0xaddress]". Read from the end: a module path may hold brackets.
    const size_t bracket = line.rfind('[');
    if (!line.empty() && line.back() == ']' && bracket != std::string_view::npos) {
        std::string_view where = line.substr(0, bracket);
        module = where;
        const size_t open = where.rfind('(');
        if (!where.empty() && where.back() == ')' && open != std::string_view::npos) {
            module = where.substr(0, open);
            const std::string_view inside = where.substr(open + 1, where.size() - open - 2);
            const size_t sign = inside.find_last_of("+-");
            if (sign != std::string_view::npos && sign > 0 && inside[sign] == '+' &&
                ParseHex(inside.substr(sign + 1), displacement))
                symbol = inside.substr(0, sign);
        }
    }
    if (module.empty())
        module = "Unknown";
    text.Append("    ").AppendDecimal(index).Append(": ").Append(module);
    if (!symbol.empty()) {
        text.Append("(").Append(symbol).Append("+");
        AppendDisplacement(text, displacement);
        text.Append(")");
    }
    text.Append(" [0x").AppendHex(address, 16, true).Append("]\n");
}
