#include "tools/soundgen/HeroSounds.h"

#include <algorithm>
#include <cmath>

namespace tarn::soundgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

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

std::vector<int16_t> Render(const std::vector<Voice>& voices, const std::vector<double>& starts, int rate,
                            uint32_t seed) {
    double total = 0.0;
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
            const double frequency = voice.from * std::pow(voice.to / voice.from, t / voice.length);
            phase += 2.0 * kPi * frequency / rate;
            const double sine = std::sin(phase);
            const double tone = (1.0 - voice.square) * sine + voice.square * (sine >= 0.0 ? 0.6 : -0.6);
            state = state * 1664525u + 1013904223u;
            const double raw = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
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

}  // namespace

std::vector<std::pair<std::string, std::vector<int16_t>>> HeroSounds(int rate) {
    return {
        // The jump: a quick upward chirp.
        {"hit14.wav", Render({{0.12, 300.0, 900.0, 0.05, 12.0, 0.3}}, {0.0}, rate, 1u)},
        // Hurt: a falling buzz over a thud.
        {"hit9.wav", Render({{0.25, 500.0, 120.0, 0.2, 8.0, 0.8}, {0.12, 90.0, 60.0, 0.6, 20.0, 0.0}}, {0.0, 0.0},
                            rate, 2u)},
        // The sword meets something: a bright crack.
        {"hit7.wav", Render({{0.1, 1800.0, 700.0, 0.7, 30.0, 0.0}}, {0.0}, rate, 3u)},
        // The sword meets air: a soft swish of noise.
        {"hitair.wav", Render({{0.15, 2500.0, 800.0, 0.95, 14.0, 0.0}}, {0.0}, rate, 4u)},
        // A wrong combo key: two low flat beeps.
        {"hit6.wav", Render({{0.09, 180.0, 170.0, 0.0, 6.0, 1.0}, {0.12, 150.0, 140.0, 0.0, 6.0, 1.0}}, {0.0, 0.11},
                            rate, 5u)},
        // A right combo key: a sharp strike ringing up.
        {"hit8.wav", Render({{0.18, 600.0, 1400.0, 0.35, 14.0, 0.4}}, {0.0}, rate, 6u)},
        // A shot cut in two by the hero: a short metallic snap.
        {"hit4.wav", Render({{0.07, 2200.0, 1500.0, 0.5, 40.0, 0.0}, {0.05, 900.0, 700.0, 0.3, 40.0, 0.0}},
                            {0.0, 0.03}, rate, 8u)},
        // A combo opens: a rising swell of two tones.
        {"combostart.wav", Render({{0.5, 200.0, 800.0, 0.1, 3.0, 0.5}, {0.5, 300.0, 1200.0, 0.0, 3.0, 0.0}},
                                  {0.0, 0.05}, rate, 7u)},
    };
}

}  // namespace tarn::soundgen
