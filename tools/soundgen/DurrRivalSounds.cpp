#include "tools/soundgen/DurrRivalSounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

std::vector<std::pair<std::string, std::vector<int16_t>>> DurrRivalSounds(int rate) {
    return {
        // Away in a flash: a fizz falling from high to low.
        {"teleport_out.wav", Render({{0.35, 2400.0, 300.0, 0.4, 6.0, 0.2}}, {0.0}, rate, 21u)},
        // Back in a flash: the same fizz rising.
        {"teleport_in.wav", Render({{0.35, 300.0, 2400.0, 0.4, 6.0, 0.2}}, {0.0}, rate, 22u)},
        // An energy bullet: a short zap.
        {"bullet.wav", Render({{0.1, 1600.0, 600.0, 0.15, 25.0, 0.6}}, {0.0}, rate, 23u)},
        // The ring of sixteen: a burst of zaps over a boom.
        {"bullet_blast2.wav",
         Render({{0.12, 1800.0, 500.0, 0.2, 20.0, 0.6}, {0.12, 1500.0, 450.0, 0.2, 20.0, 0.6},
                 {0.4, 120.0, 50.0, 0.7, 7.0, 0.0}},
                {0.0, 0.06, 0.0}, rate, 24u)},
        // The ground shock: a deep crackling rumble.
        {"explosovisky.wav",
         Render({{0.7, 90.0, 40.0, 0.8, 4.0, 0.0}, {0.3, 900.0, 200.0, 0.6, 9.0, 0.3}}, {0.0, 0.02}, rate, 25u)},
    };
}

}  // namespace tarn::soundgen
