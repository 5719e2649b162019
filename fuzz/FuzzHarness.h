#pragma once
// One harness per reader: a plain function that hands the reader one input
// and checks what it made of it. Each harness file is compiled both into its
// libFuzzer executable (FuzzMain.cpp) and into the replay test, which runs
// the saved inputs of tests/fixtures/fuzz/<name>/ through the same code.
//
// A new harness is one file here, ending with TARN_FUZZ_HARNESS, plus one
// tarn_fuzzer line in fuzz/CMakeLists.txt; the replay test wants a few
// inputs for it in tests/fixtures/fuzz/<name>/.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tarn::fuzz {

using Harness = int (*)(const uint8_t* data, size_t size);

struct HarnessEntry {
    std::string name;  // also the folder of its saved inputs
    Harness run = nullptr;
    // Ends what the harness started (null: nothing to end); the replay test
    // calls it after the last input. A fuzzer never returns to call it.
    void (*finish)() = nullptr;
};

// Every harness compiled into this program, in no particular order.
const std::vector<HarnessEntry>& Harnesses();
bool Register(const char* name, Harness run, void (*finish)() = nullptr);

// True in a fuzzer executable (FuzzMain.cpp), false in the replay test.
bool& UnderFuzzer();

// libFuzzer flags a harness needs, put before those of the command line.
std::vector<std::string>& FuzzerFlags();
inline bool AddFuzzerFlag(const char* flag) {
    FuzzerFlags().push_back(flag);
    return true;
}

// Ends the process when a reader broke a promise of its own: the fuzzer
// keeps the input that did it, and the replay test fails.
void Check(bool condition, const char* what);

// Writes the input as a file in the base folder, for readers that only
// open files; answers the name to open.
std::string WriteInput(const std::string& name, const uint8_t* data, size_t size);

// The processor time the calling thread has used, in milliseconds. A
// harness's check for slow calls measures this: a call that spins shows in
// it, a machine busy with other work does not stretch it.
double ThreadCpuMilliseconds();

}  // namespace tarn::fuzz

#define TARN_FUZZ_HARNESS(name, function) \
    static const bool tarnFuzzRegistered_##function = ::tarn::fuzz::Register(name, function);
#define TARN_FUZZ_HARNESS_WITH_FINISH(name, function, finish) \
    static const bool tarnFuzzRegistered_##function = ::tarn::fuzz::Register(name, function, finish);
