#pragma once
// Picks one of n options (0 … n − 1) so that over a run of picks every
// option comes up equally often and none twice in a row: each pick takes
// an option at random among the least-used ones other than the previous
// pick. A plain value: copies carry their counts and their previous pick.
#include <cstdint>
#include <map>

class RandomBag {
public:
    // A bag needs two options to alternate; with one it always answers 0,
    // with none it answers -1 (both logged once here).
    explicit RandomBag(int32_t n);

    // The next option. Every draw, accepted or rejected, advances the
    // engine's one generator, so a fixed seed repeats the picks.
    int32_t Pick();

    int32_t count = 0;
    int32_t previous = -1;
    std::map<int32_t, int32_t> uses;
};
