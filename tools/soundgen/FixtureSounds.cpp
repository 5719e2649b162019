#include "tools/soundgen/FixtureSounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

std::vector<std::pair<std::string, std::vector<int16_t>>> FixtureSounds(int rate) {
    return {
        // The charge: a whine climbing for most of a second, a buzz under it.
        {"charging_my_lazor_3.wav",
         Render({{0.7, 300.0, 2400.0, 0.05, 0.5, 0.3}, {0.7, 150.0, 1200.0, 0.0, 0.5, 1.0}}, {0.0, 0.0}, rate, 21u)},
        // The heavy shot: a falling zap over a burst of noise.
        {"pew2.wav",
         Render({{0.25, 1800.0, 200.0, 0.1, 12.0, 0.6}, {0.12, 400.0, 100.0, 0.9, 25.0, 0.0}}, {0.0, 0.0}, rate, 22u)},
        // The bite: two quick clacks.
        {"clappa2.wav",
         Render({{0.05, 900.0, 500.0, 0.7, 50.0, 1.0}, {0.05, 800.0, 450.0, 0.7, 50.0, 1.0}}, {0.0, 0.08}, rate, 23u)},
    };
}

}  // namespace tarn::soundgen
