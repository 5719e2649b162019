/*
 * Holds the harness registry and fuzzer flags in function-local statics, plus the abort-on-failure
 * check, input-file writer and CPU clock the harnesses share.
 */
#include "fuzz/FuzzHarness.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/io/BasePath.h"

namespace tarn::fuzz {

namespace {
std::vector<HarnessEntry>& Table() {
    // Built on first use, so Register calls from static initializers in other files find it ready.
    static std::vector<HarnessEntry> table;
    return table;
}
}  // namespace

const std::vector<HarnessEntry>& Harnesses() {
    return Table();
}

bool Register(const char* name, Harness run, void (*finish)()) {
    Table().push_back({name, run, finish});
    return true;
}

std::vector<std::string>& FuzzerFlags() {
    static std::vector<std::string> flags;
    return flags;
}

bool& UnderFuzzer() {
    static bool fuzzing = false;
    return fuzzing;
}

void Check(bool condition, const char* what) {
    if (condition)
        return;
    std::fprintf(stderr, "Fuzz check failed: %s\n", what);
    std::abort();
}

std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    // Truncation leaves only this input in the file; the bare name is returned, not the full path.
    std::ofstream out(GetBasePath(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(out), "the input could not be written to the base folder");
    return name;
}

double ThreadCpuMilliseconds() {
    timespec used{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    // For example, 2 s and 500000 ns give 2000.5 ms.
    return static_cast<double>(used.tv_sec) * 1000.0 + static_cast<double>(used.tv_nsec) / 1e6;
}

}  // namespace tarn::fuzz
