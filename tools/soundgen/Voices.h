#pragma once
// The synthesiser behind the effect sounds: voices that sweep a tone from
// one frequency to another, mixed with noise under a decaying envelope,
// rendered into 16-bit mono samples.
#include <cstdint>
#include <vector>

namespace tarn::soundgen {

// One voice of an effect: a tone sweeping from one frequency to another
// (exponentially), mixed with noise, under a decaying envelope that closes
// to zero at the end.
struct Voice {
    double length;    // seconds
    double from;      // Hz at the start
    double to;        // Hz at the end
    double noise;     // 0 pure tone, 1 pure noise
    double decay;     // envelope decay per second
    double square;    // 0 sine, 1 square-ish
};

// The voices mixed, each from its start (seconds), at the rate; the noise
// comes from a generator seeded with the seed, so every build makes the
// same samples.
std::vector<int16_t> Render(const std::vector<Voice>& voices, const std::vector<double>& starts, int rate,
                            uint32_t seed);

}  // namespace tarn::soundgen
