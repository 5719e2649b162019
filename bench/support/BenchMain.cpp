#include "bench/support/BenchMain.h"

#include <cstdio>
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

class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // A benchmark with a median is compared by it; otherwise by its fastest run.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians[name] = run.GetAdjustedRealTime();
                    times[name] = run.GetAdjustedRealTime();
                }
                continue;
            }
            // Without a median the fastest repetition counts: the machine is
            // shared, and other work only ever slows a run down.
            if (medians.count(name))
                continue;
            const auto [it, added] = times.emplace(name, run.GetAdjustedRealTime());
            if (!added && run.GetAdjustedRealTime() < it->second)
                it->second = run.GetAdjustedRealTime();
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
    benchmark::Initialize(&argc, argv);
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
