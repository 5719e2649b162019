#include "tools/soundgen/BossSounds.h"

#include "tools/soundgen/Voices.h"

namespace tarn::soundgen {

std::vector<std::pair<std::string, std::vector<int16_t>>> BossSounds(int rate) {
    return {
        // One point of the health bar: a short bright tick rising a little.
        {"bosshp.wav", Render({{0.07, 1200.0, 1500.0, 0.0, 25.0, 0.6}}, {0.0}, rate, 11u)},
        // A hit that does not bite: a dull metal clank over a knock.
        {"invulnerability.wav",
         Render({{0.3, 330.0, 310.0, 0.1, 10.0, 0.9}, {0.06, 150.0, 90.0, 0.8, 40.0, 0.0}}, {0.0, 0.0}, rate, 12u)},
    };
}

}  // namespace tarn::soundgen
