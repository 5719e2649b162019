/*
 * Render sums every voice into one double-precision buffer sized to end with the latest voice,
 * then clamps and scales the sum to 16-bit samples. One generator state runs through all voices in
 * order, so reordering them changes each voice's noise.
 */
#include "tools/soundgen/Voices.h"

#include <algorithm>
#include <cmath>

namespace tarn::soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::vector<int16_t> Render(const std::vector<Voice>& voices, const std::vector<double>& starts, int rate,
                            uint32_t seed) {
    double total = 0.0;
    // The length is the latest start plus length over all voices; starts needs an entry for every
    // voice.
    for (size_t v = 0; v < voices.size(); ++v)
        total = std::max(total, starts[v] + voices[v].length);
    std::vector<double> mix(static_cast<size_t>(total * rate) + 1, 0.0);
    uint32_t state = seed;
    for (size_t v = 0; v < voices.size(); ++v) {
        const Voice& voice = voices[v];
        const size_t first = static_cast<size_t>(starts[v] * rate);
        const size_t count = static_cast<size_t>(voice.length * rate);
        double phase = 0.0;
        double low = 0.0;
        for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
            const double t = static_cast<double>(i) / rate;
            // Exponential sweep: for 90 to 140 Hz over 0.5 s, at t = 0.25 the frequency is 90 ×
            // √(140/90) ≈ 112 Hz; from must not be zero.
            const double frequency = voice.from * std::pow(voice.to / voice.from, t / voice.length);
            // The phase is accumulated rather than computed from t, so a changing frequency never
            // jumps the waveform.
            phase += 2.0 * kPi * frequency / rate;
            const double sine = std::sin(phase);
            const double tone = (1.0 - voice.square) * sine + voice.square * (sine >= 0.0 ? 0.6 : -0.6);
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of the state mapped to -1..1.
            const double raw = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            // One-pole low-pass that takes the edge off the white noise.
            low += 0.35 * (raw - low);
            double level = std::exp(-t * voice.decay);
            if (t < 0.003)
                level *= t / 0.003;
            const double release = 0.01;
            if (t > voice.length - release)
                level *= std::max(0.0, (voice.length - t) / release);
            mix[first + i] += 0.45 * level * ((1.0 - voice.noise) * tone + voice.noise * low);
        }
    }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    return out;
}

}  // namespace tarn::soundgen
