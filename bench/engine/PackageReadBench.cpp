// Reading a 4 MiB package entry against reading the same bytes from a plain
// file with one read call. Target: at most 3 times the plain read.
#include <cstdio>
#include <fstream>
#include <vector>

#include "bench/support/BenchMain.h"
#include "engine/io/BasePath.h"
#include "engine/io/FileReader.h"
#include "engine/io/ResourceManager.h"
#include "tools/kelppack/PackageWriter.h"

namespace {
constexpr size_t kSize = 4u << 20;

void Prepare() {
    static bool done = false;
    if (done)
        return;
    done = true;
    std::vector<uint8_t> bytes(kSize);
    for (size_t i = 0; i < kSize; ++i)
        bytes[i] = static_cast<uint8_t>(i * 31);
    std::ofstream(GetBasePath("plain.bin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(kSize));
    kelp::PackageWriter writer;
    writer.Add("small.txt", {'x'});
    writer.Add("big.bin", bytes);
    writer.Write(GetBasePath("bench.kelp"));
    ResourceManager::GetInstance().Load("bench.kelp", "bench");
}

// Both read into a buffer the caller keeps, as a loader reading many files does.
void PackageEntry(benchmark::State& state) {
    Prepare();
    std::vector<uint8_t> bytes(kSize);
    for (auto _ : state) {
        SDL_RWops* rw = ResourceManager::GetInstance().GetFile("bench:big.bin");
        const size_t got = SDL_RWread(rw, bytes.data(), 1, kSize);
        SDL_RWclose(rw);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void PlainFile(benchmark::State& state) {
    Prepare();
    const std::string path = GetBasePath("plain.bin");
    std::vector<uint8_t> bytes(kSize);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        const size_t got = std::fread(bytes.data(), 1, kSize, file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.data());
    }
}
}  // namespace

BENCHMARK(PackageEntry)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PlainFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("PackageEntry", "PlainFile");
