// A frame of tile animations on a level-sized map (380 x 21, three layers,
// a third of its cells animated): with an animation file of 1 MiB (about
// 100 000 records of distinct tiles) against one of the few records the
// map's tiles use. Target: at most 1.2 times the small file (the cost
// follows the animated cells, not the records).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BenchMain.h"
#include "engine/io/BasePath.h"
#include "game/flow/map/GameMap.h"

namespace {

std::string WriteAnimationFile(const std::string& name, int records) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "tarn-tile-animation-bench";
    std::filesystem::create_directories(folder);
    SetBasePath(folder.string());
    std::ofstream out(folder / name, std::ios::binary);
    // The tiles the map animates (0 to 15) first, then tiles it never shows
    // (the map shows tile 999 besides those).
    for (int i = 0; i < records; ++i)
        out << (i < 16 ? i : 1000 + i) << "=" << (i + 1) % 16 << ",4.5;\n";
    return name;
}

void AnimateFrames(benchmark::State& state, int records) {
    GameMap map;
    map.size = {380, 21};
    map.layerCount = 3;
    map.tiles = TileMatrix(3, 21, 380);
    for (size_t i = 0; i < map.tiles.cells.size(); ++i)
        map.tiles.cells[i].tile = static_cast<uint16_t>(i % 3 == 0 ? i % 16 : 999);
    map.LoadTileConfig(WriteAnimationFile("tiles" + std::to_string(records) + ".anim", records));
    for (auto _ : state) {
        map.UpdateAnimatedTiles(0.1f);
        benchmark::DoNotOptimize(map.tiles.cells.data());
    }
}

void LargeAnimationFile(benchmark::State& state) {
    AnimateFrames(state, 100000);
}

void SmallAnimationFile(benchmark::State& state) {
    AnimateFrames(state, 16);
}

}  // namespace

BENCHMARK(LargeAnimationFile)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(SmallAnimationFile)->Repetitions(7)->ReportAggregatesOnly(true);
TARN_BENCH_RATIO("LargeAnimationFile", "SmallAnimationFile");
