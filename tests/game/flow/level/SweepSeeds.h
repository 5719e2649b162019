#pragma once
// The seeds a boss fight's cases run over: the table's, a few that a
// sweep of hundreds found to matter, or every seed of the range given as
// "--boss_sweep=<first>:<last>" on the test program's command line, to
// sweep again (tools/boss-sweep.sh does it).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "tests/support/TestArguments.h"

namespace tarn::test {

inline std::vector<int32_t> SweepSeeds(std::vector<int32_t> table) {
    int32_t first = 0, last = -1;
    if (const auto range = TestArgument("boss_sweep"))
        std::sscanf(range->c_str(), "%d:%d", &first, &last);
    if (last < first)
        return table;
    std::vector<int32_t> seeds;
    for (int32_t seed = first; seed <= last; ++seed)
        seeds.push_back(seed);
    return seeds;
}

}  // namespace tarn::test
