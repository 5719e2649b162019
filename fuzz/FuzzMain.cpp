// The libFuzzer entry of one harness: each fuzzer executable is built from
// this file, the harness registry and exactly one harness.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/BasePath.h"
#include "engine/log/Console.h"
#include "fuzz/FuzzHarness.h"

namespace {
std::string& Folder() {
    static std::string folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
}
}  // namespace

// Freed memory is filled: a read of a deleted object through a pointer
// kept too long (a virtual call, a dynamic_cast inside the C++ library,
// which the sanitizer does not watch) then fails where it happens instead
// of finding what the object held. ASAN_OPTIONS comes after and wins.
extern "C" const char* __asan_default_options() {
    return "max_free_fill_size=1048576:free_fill_byte=85";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    tarn::fuzz::UnderFuzzer() = true;
    // The harness's own flags go right after the program's name, so that
    // the command line's come later and win.
    if (!tarn::fuzz::FuzzerFlags().empty()) {
        static std::vector<char*> arguments;
        arguments.assign(*argv, *argv + *argc);
        for (std::string& flag : tarn::fuzz::FuzzerFlags())
            arguments.insert(arguments.begin() + 1, flag.data());
        arguments.push_back(nullptr);
        *argc = static_cast<int>(arguments.size()) - 1;
        *argv = arguments.data();
    }
    // Sound opens a device that plays to nowhere; nothing needs a display.
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Files the harnesses write go to a private folder, in memory when the
    // machine has one: some readers are fed through files on every run.
    std::string pattern = access("/dev/shm", W_OK) == 0 ? "/dev/shm/tarn-fuzz-XXXXXX" : "/tmp/tarn-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data()))
        std::abort();
    Folder() = pattern;
    std::atexit(RemoveFolder);
    SetBasePath(Folder());
    // The log goes to standard output only: a log file would grow with every
    // input tried.
    Console::GetInstance(false);
    tarn::fuzz::Check(tarn::fuzz::Harnesses().size() == 1, "a fuzzer is built with exactly one harness");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return tarn::fuzz::Harnesses().front().run(data, size);
}
