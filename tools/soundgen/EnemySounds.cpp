#include "tools/soundgen/EnemySounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

std::vector<std::pair<std::string, std::vector<int16_t>>> EnemySounds(int rate) {
    return {
        // A punch landing on metal: a falling thud under a crack of noise
        // and a short dull ring.
        {"porrada.wav", Render({{0.25, 180.0, 60.0, 0.2, 14.0, 0.4},
                                {0.05, 900.0, 400.0, 0.9, 60.0, 0.0},
                                {0.2, 520.0, 480.0, 0.05, 18.0, 0.3}},
                               {0.0, 0.0, 0.01}, rate, 21u)},
    };
}

}  // namespace tarn::soundgen
