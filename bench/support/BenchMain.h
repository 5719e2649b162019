#pragma once
// Benchmarks with a target run their baseline in the same process; after
// the run, each declared pair prints "ratio <name>/<baseline> <value>",
// compared in CPU time (the median of the repetitions where there are
// several).
#include <benchmark/benchmark.h>

#include <string>

namespace tarn::bench {
// Declares that the run should print the ratio of two benchmarks' times.
bool DeclareRatio(const std::string& name, const std::string& baseline);
// Runs the function once every benchmark has run, before the program ends:
// a benchmark that started the engine closes it there, while everything it
// uses still exists.
void AtEnd(void (*function)());
}  // namespace tarn::bench

#define TARN_BENCH_CONCAT2(a, b) a##b
#define TARN_BENCH_CONCAT(a, b) TARN_BENCH_CONCAT2(a, b)
#define TARN_BENCH_RATIO(name, baseline) \
    static const bool TARN_BENCH_CONCAT(tarnRatio, __LINE__) = ::tarn::bench::DeclareRatio(name, baseline)
