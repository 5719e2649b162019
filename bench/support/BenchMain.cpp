#include "bench/support/BenchMain.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "engine/io/BasePath.h"

namespace tarn::bench {
namespace {
std::vector<std::pair<std::string, std::string>>& Ratios() {
    static std::vector<std::pair<std::string, std::string>> ratios;
    return ratios;
}

// The time a ratio compares: CPU time, which other work on a shared
// machine disturbs far less than the clock on the wall. A benchmark that
// times itself (manual time) reports the CPU time it chose to measure.
double ComparedTime(const benchmark::BenchmarkReporter::Run& run) {
    if (run.run_name.time_type.find("manual_time") != std::string::npos)
        return run.GetAdjustedRealTime();
    return run.GetAdjustedCPUTime();
}

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A benchmark with a median is compared by it; otherwise by its fastest run.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            const double time = ComparedTime(run);
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[name] = time;
                    times[name] = time;
                }
                continue;
            }
            // Without a median the fastest repetition counts: the machine is
            // shared, and other work only ever slows a run down.
            if (medians.count(name))
                continue;
            const auto [it, added] = times.emplace(name, time);
            if (!added && time < it->second)
                it->second = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
    std::map<std::string, double> medians;
};
}  // namespace

std::vector<void (*)()>& EndFunctions() {
    static std::vector<void (*)()> functions;
    return functions;
}

bool DeclareRatio(const std::string& name, const std::string& baseline) {
    Ratios().emplace_back(name, baseline);
    return true;
}

void AtEnd(void (*function)()) {
    EndFunctions().push_back(function);
}
}  // namespace tarn::bench

int main(int argc, char** argv) {
    // The repetitions of all benchmarks run in a shuffled order: a burst of
    // other work on the shared machine then slows a benchmark and its
    // baseline alike instead of one of them, and the ratio of their medians
    // holds. A flag on the command line still decides.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    const bool chosen = std::any_of(args.begin(), args.end(), [](const char* arg) {
        return std::strncmp(arg, "--benchmark_enable_random_interleaving", 38) == 0;
    });
    if (!chosen)
        args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    char pattern[] = "/tmp/tarn-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder)
        return 2;
    SetBasePath(folder);
    tarn::bench::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, baseline] : tarn::bench::Ratios()) {
        auto a = reporter.times.find(name);
        auto b = reporter.times.find(baseline);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0)
            std::printf("ratio %s/%s %.2f\n", name.c_str(), baseline.c_str(), a->second / b->second);
    }
    std::fflush(stdout);
    for (void (*function)() : tarn::bench::EndFunctions())
        function();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
