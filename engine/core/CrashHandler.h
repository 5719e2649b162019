#pragma once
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

// Fatal signals append the crash report to "crashreport.log" in the working
// directory, then show a message box and copy the report to the log, and end
// the process with the signal. The report is written without the allocator,
// so a crash inside it (a damaged heap) still leaves its report.
void InstallCrashHandler();
