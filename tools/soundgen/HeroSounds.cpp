#include "tools/soundgen/HeroSounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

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
