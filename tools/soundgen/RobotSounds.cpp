#include "tools/soundgen/RobotSounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

std::vector<std::pair<std::string, std::vector<int16_t>>> RobotSounds(int rate) {
    return {
        // A hit the big robot shrugs off: a hollow metal bong.
        {"hit2.wav", Render({{0.35, 520.0, 480.0, 0.05, 9.0, 0.8}, {0.35, 780.0, 730.0, 0.0, 12.0, 0.3}},
                            {0.0, 0.0}, rate, 22u)},
        // A rocket leaves: a rising hiss.
        {"hit3.wav", Render({{0.3, 400.0, 1600.0, 0.85, 7.0, 0.0}}, {0.0}, rate, 23u)},
        // Another launch: a pop, then the hiss lower.
        {"hit5.wav", Render({{0.05, 300.0, 150.0, 0.4, 40.0, 0.5}, {0.28, 300.0, 1100.0, 0.9, 8.0, 0.0}},
                            {0.0, 0.04}, rate, 24u)},
    };
}

}  // namespace tarn::soundgen
