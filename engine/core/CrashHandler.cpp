#include "engine/core/CrashHandler.h"

#include <SDL.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/CrashReport.h"
#include "engine/core/CrashText.h"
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

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr const char kReportFile[] = "crashreport.log";
constexpr const char kSavedLine[] = "Crash report saved to file crashreport.log\n";
constexpr const char kFailedLine[] = "Failed to save crash report!\n";
constexpr int kMaxFrames = 64;
// How long a step after the report may wait for the allocator or the
// standard streams, and how long the message box may stay: a box that never
// appears because the window connection was left mid-request must not keep
// the crashed process alive.
constexpr unsigned kLockWaitSeconds = 2;
constexpr unsigned kMessageBoxSeconds = 120;

// Everything the handler needs is set aside when it is installed: its own
// stack (a stack overflow can still be reported), the report's storage and
// whether a message box may be shown.
alignas(16) char alternateStack[256 * 1024];
char reportStorage[320 * 1024];
bool dialogsAllowed = false;

bool DialogsAllowed() {
    if (std::getenv("TARN_NO_DIALOGS"))
        return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

uintptr_t ProgramCounter(void* context) {
#if defined(__x86_64__)
    return static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    (void)context;
    return 0;
#endif
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SaveReport(const CrashText& report) {
    const int fd = open(kReportFile, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, report.View());
    return close(fd) == 0 && written;
}

// Ends the process with the signal as if no handler had been installed.
[[noreturn]] void EndWithSignal(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signal, &fallback, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal);
}

// The steps that need the allocator or the window system run in child
// processes once the report is on disk, each under an alarm: the crash may
// have left a lock taken for good (the allocator's, the standard streams',
// the window connection's), and a child that hangs on one is ended instead
// of the crashed process waiting forever.
void PrepareChild() {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signal : kFatalSignals)
        sigaction(signal, &byDefault, nullptr);
    sigaction(SIGALRM, &byDefault, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
}

void RunInChild(void (*step)(const CrashText&), const CrashText& report) {
    const pid_t child = _Fork();
    if (child == 0) {
        PrepareChild();
        step(report);
        _exit(0);
    }
    if (child < 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

void ShowMessageBox(const CrashText&) {
    // The box allocates: find out first, under a short alarm, whether the
    // allocator still works (the text is copied to the heap on purpose).
    alarm(kLockWaitSeconds);
    const std::string message =
        "The game crashed and the dog is a sad boy.\nNot a good boy anymore.\n"
        "A crash report has been saved to crashreport.log and on console.txt at the game folder.";
    alarm(kMessageBoxSeconds);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "BAMBOOZLE!", message.c_str(), nullptr);
}

void CopyReportToLog(const CrashText& report) {
    alarm(kLockWaitSeconds);
    Console& console = Console::GetInstance(true);
    console.WriteRaw(std::string(report.View()));
    console.CloseFile();
    std::fflush(stdout);
}

void CrashHandler(int signal, siginfo_t* info, void* context) {
    // One report per process: a fault while reporting ends the process at
    // once, another thread that crashes meanwhile waits for the end.
    static std::atomic<pid_t> reporter{0};
    const pid_t self = gettid();
    pid_t expected = 0;
    if (!reporter.compare_exchange_strong(expected, self)) {
        if (expected == self)
            EndWithSignal(signal);
        for (;;)
            pause();
    }
    abnormalEnd = true;

    const uintptr_t pc = ProgramCounter(context);
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // Start at the faulting frame, not inside this handler.
    int first = 0;
    for (int i = 0; i < count; ++i) {
        if (reinterpret_cast<uintptr_t>(frames[i]) == pc) {
            first = i;
            break;
        }
    }

    CrashText report(reportStorage);
    WriteCrashReportHeader(report, ExceptionCode(signal, info ? info->si_code : 0), pc);
    WriteBacktrace(report, frames + first, count - first);
    report.Append("\n");

    WriteAll(STDOUT_FILENO, SaveReport(report) ? kSavedLine : kFailedLine);
    if (dialogsAllowed)
        RunInChild(ShowMessageBox, report);
    RunInChild(CopyReportToLog, report);
    EndWithSignal(signal);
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
    static bool prepared = false;
    if (!prepared) {
        stack_t stack {};
        stack.ss_sp = alternateStack;
        stack.ss_size = sizeof alternateStack;
        sigaltstack(&stack, nullptr);
        PrepareCrashReport();
        prepared = true;
    }
    dialogsAllowed = DialogsAllowed();
    struct sigaction action {};
    action.sa_sigaction = CrashHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int signal : kFatalSignals)
        sigaction(signal, &action, nullptr);
}
