#include "tools/soundgen/TitanSounds.h"

#include <cmath>

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {
namespace {

// A steady electric hum of whole periods of its tones, so that the loop
// joins without a click: 0.5 s of 60 Hz and 240 Hz with a pulsing edge.
std::vector<int16_t> LaserHum(int rate) {
    const int length = rate / 2;
    std::vector<int16_t> samples(static_cast<size_t>(length));
    const double kPi = 3.14159265358979;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(rate);
        const double low = std::sin(2.0 * kPi * 60.0 * t);
        const double high = std::sin(2.0 * kPi * 240.0 * t) > 0.0 ? 1.0 : -1.0;
        const double pulse = 0.75 + 0.25 * std::sin(2.0 * kPi * 8.0 * t);
        samples[static_cast<size_t>(i)] = static_cast<int16_t>((0.45 * low + 0.2 * high) * pulse * 20000.0);
    }
    return samples;
}

}  // namespace

std::vector<std::pair<std::string, std::vector<int16_t>>> TitanSounds(int rate) {
    return {
        // The hand's thruster firing: a roar of noise over a low buzz.
        {"thrust_jet.wav",
         Render({{0.5, 90.0, 140.0, 0.85, 3.0, 0.5}, {0.3, 500.0, 300.0, 1.0, 5.0, 0.0}}, {0.0, 0.05}, rate, 23u)},
        // The slam: a deep thud and rubble.
        {"smash.wav",
         Render({{0.45, 110.0, 40.0, 0.3, 7.0, 0.8}, {0.35, 300.0, 120.0, 1.0, 9.0, 0.0}}, {0.0, 0.02}, rate, 24u)},
        {"pancada_continua_loop.wav", LaserHum(rate)},
    };
}

}  // namespace tarn::soundgen
