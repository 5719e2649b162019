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
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            // With repetitions the fastest one counts: the machine is shared,
            // and a burst of other work only ever slows a run down.
            const auto [it, added] = times.emplace(run.benchmark_name(), run.GetAdjustedRealTime());
            if (!added && run.GetAdjustedRealTime() < it->second)
                it->second = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
}  // namespace

bool DeclareRatio(const std::string& name, const std::string& baseline) {
    Ratios().emplace_back(name, baseline);
    return true;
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
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
