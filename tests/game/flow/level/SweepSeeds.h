#pragma once
// The seeds a boss fight's cases run over: the table's, a few that a
// sweep of hundreds found to matter, or every seed of the range in
// TARN_BOSS_SWEEP="<first> <last>", to sweep again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace tarn::test {

inline std::vector<int32_t> SweepSeeds(std::vector<int32_t> table) {
    int32_t first = 0, last = -1;
    if (const char* range = std::getenv("TARN_BOSS_SWEEP"))
        std::sscanf(range, "%d %d", &first, &last);
    if (last < first)
        return table;
    std::vector<int32_t> seeds;
    for (int32_t seed = first; seed <= last; ++seed)
        seeds.push_back(seed);
    return seeds;
}

}  // namespace tarn::test
