#include "engine/core/CrashHandler.h"

#include <SDL.h>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/BuildInfo.h"
#include "engine/core/Game.h"
#include "engine/log/Console.h"

namespace {
std::atomic<bool> abnormalEnd{false};
std::atomic<bool> closeSignal{false};
std::atomic<bool> closeLinePending{false};
std::atomic<bool> breakLinePending{false};

// The break signal of a console: Ctrl+\ here.
constexpr int kBreakSignal = SIGQUIT;

void OnSignal(int signal) {
    if (signal == SIGINT || signal == SIGTERM) {
        if (closeSignal.exchange(true))
            return;
        closeLinePending = true;
    } else if (signal == kBreakSignal) {
        breakLinePending = true;
        abnormalEnd = true;
    } else {
        return;
    }
    if (Game* game = Game::GetInstance())
        game->RequestQuit();
}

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

// A fatal signal as the exception code the report names.
uint32_t ExceptionCode(int signal, int reason) {
    switch (signal) {
    case SIGSEGV:
        return 0xC0000005;
    case SIGBUS:
        return reason == BUS_ADRALN ? 0x80000002 : 0xC0000006;
    case SIGILL:
        return (reason == ILL_PRVOPC || reason == ILL_PRVREG) ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (reason) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000090;
        }
    default:
        // abort() and the like: the fatal application exit status.
        return 0x40000015;
    }
}

bool DialogsAllowed() {
    if (std::getenv("TARN_NO_DIALOGS"))
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void CrashHandler(int signal, siginfo_t* info, void* context) {
    static std::atomic<bool> inside{false};
    if (inside.exchange(true))
        _exit(128 + signal);  // a fault inside the report itself
    abnormalEnd = true;

    uintptr_t pc = 0;
#if defined(__x86_64__)
    pc = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    pc = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#endif
    void* frames[64];
    int count = backtrace(frames, 64);
    // Start at the faulting frame, not inside this handler.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<uintptr_t>(frames[i]) == pc) {
            first = i;
            break;
        }
    }

    std::string report = CrashReportHeader(ExceptionCode(signal, info ? info->si_code : 0), pc);
    report += WriteBacktrace(frames + first, count - first);
    report += "\n";

    const char* fileName = "crashreport.log";
    if (FILE* file = std::fopen(fileName, "a")) {
        const bool written = std::fwrite(report.data(), 1, report.size(), file) == report.size();
        const bool closedOk = std::fclose(file) == 0;
        if (written && closedOk)
            std::printf("Crash report saved to file %s\n", fileName);
        else
            std::printf("Failed to save crash report!\n");
    } else {
        std::printf("Failed to save crash report!\n");
    }

    if (DialogsAllowed()) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "BAMBOOZLE!",
                                 "The game crashed and the dog is a sad boy.\nNot a good boy anymore.\n"
                                 "A crash report has been saved to crashreport.log and on console.txt at the game folder.",
                                 nullptr);
    }
    Console::GetInstance(true).WriteRaw(report);
    Console::GetInstance(true).CloseFile();
    std::fflush(stdout);

    // Let the platform end the process with the signal.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    raise(signal);
}
}  // namespace

bool IsAbnormalEnd() {
    return abnormalEnd.load();
}

void SetAbnormalEnd(bool value) {
    abnormalEnd = value;
}

void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(kBreakSignal, &action, nullptr);
}

void FlushSignalLines() {
    if (closeLinePending.exchange(false))
        ConsoleWriteText("Received signal to close\n");
    if (breakLinePending.exchange(false))
        ConsoleWriteText("Received signal to break\n");
}

void InstallCrashHandler() {
    // The handler runs on a stack of its own so that a stack overflow can
    // still be reported.
    static std::unique_ptr<char[]> altStack;
    if (!altStack) {
        const size_t size = 256 * 1024;
        altStack = std::make_unique<char[]>(size);
        stack_t stack {};
        stack.ss_sp = altStack.get();
        stack.ss_size = size;
        sigaltstack(&stack, nullptr);
        // The first backtrace loads the unwinder; do it now, not while crashing.
        void* warm[2];
        backtrace(warm, 2);
    }
    struct sigaction action {};
    action.sa_sigaction = CrashHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int signal : kFatalSignals)
        sigaction(signal, &action, nullptr);
}

const char* ExceptionName(uint32_t code) {
    for (const NamedCode& entry : kExceptionNames) {
        if (entry.code == code)
            return entry.name;
    }
    return "Unknown exception";
}

namespace {
CrashReportValues reportValues;
const std::string& TextOrEmpty(const std::string* text) {
    static const std::string empty;
    return text ? *text : empty;
}
}  // namespace

void SetCrashReportValues(const CrashReportValues& values) {
    reportValues = values;
}

std::string CrashReportHeader(uint32_t code, uintptr_t address) {
    std::string report = "== application crashed\n";
    report += Format("build date: %s\n", BuildDate());
    report += Format("pallete: %s\n", TextOrEmpty(reportValues.palette));
    report += Format("level: %s\n", TextOrEmpty(reportValues.level));
    report += Format("PlayerId: %d\n", reportValues.playerId ? *reportValues.playerId : 0);
    report += FormatC("exception: %s (0x%08lx)\n", ExceptionName(code), static_cast<unsigned long>(code));
    report += FormatC("exception address: 0x%08lx\n", static_cast<unsigned long>(address));
    report += "  backtrace:\n";
    return report;
}

std::string WriteBacktrace(void* const* frames, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const auto pc = reinterpret_cast<unsigned long>(frames[i]);
        Dl_info info {};
        const bool found = dladdr(frames[i], &info) != 0;
        const char* module = found && info.dli_fname && *info.dli_fname ? info.dli_fname : "Unknown";
        if (found && info.dli_sname) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            const char* name = status == 0 && demangled ? demangled : info.dli_sname;
            const unsigned long displacement = pc - reinterpret_cast<unsigned long>(info.dli_saddr);
            lines += FormatC("    %d: %s(%s+%#0lx) [0x%016lX]\n", i, module, name, displacement, pc);
            std::free(demangled);
        } else {
            lines += FormatC("    %d: %s [0x%016lX]\n", i, module, pc);
        }
    }
    return lines;
}
