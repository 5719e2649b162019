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
        // A claw or a blade cutting the air: a quick falling hiss.
        {"slash.wav", Render({{0.12, 3000.0, 900.0, 0.85, 18.0, 0.0}}, {0.0}, rate, 13u)},
        // A blade thrown: a hiss with a ringing edge that rises.
        {"slash2.wav",
         Render({{0.16, 2400.0, 1200.0, 0.8, 14.0, 0.0}, {0.2, 1800.0, 2600.0, 0.0, 12.0, 0.2}}, {0.0, 0.02}, rate,
                14u)},
        // The laser: a buzzing beam that swells and holds.
        {"blast_laser.wav",
         Render({{0.8, 220.0, 180.0, 0.15, 2.5, 0.8}, {0.8, 440.0, 360.0, 0.0, 2.5, 0.4}}, {0.0, 0.0}, rate, 15u)},
        // Jets firing up: a rising roar.
        {"jetgo.wav", Render({{0.6, 90.0, 260.0, 0.75, 3.0, 0.2}}, {0.0}, rate, 17u)},
        // The mole lands: a deep thud with a puff of dust.
        {"phat.wav",
         Render({{0.35, 120.0, 45.0, 0.2, 12.0, 0.3}, {0.15, 400.0, 200.0, 1.0, 25.0, 0.0}}, {0.0, 0.0}, rate, 13u)},
        // The spin: a whoosh that rises and falls twice.
        {"spin.wav",
         Render({{0.22, 300.0, 900.0, 0.7, 6.0, 0.0}, {0.22, 300.0, 900.0, 0.7, 6.0, 0.0}}, {0.0, 0.2}, rate, 14u)},
        // A thrown star: a thin metal swish.
        {"shuriken.wav", Render({{0.18, 2400.0, 1200.0, 0.5, 18.0, 0.2}}, {0.0}, rate, 15u)},
        // A fireball shows: a soft crackling puff.
        {"fogo.wav", Render({{0.3, 180.0, 90.0, 0.9, 9.0, 0.0}}, {0.0}, rate, 16u)},
        // Fireballs fly: a roar that falls away.
        {"atira_fogo2.wav",
         Render({{0.45, 250.0, 80.0, 0.85, 5.0, 0.0}, {0.2, 600.0, 300.0, 0.6, 12.0, 0.0}}, {0.0, 0.02}, rate, 17u)},
        // A fire whirl burns: a rushing swirl.
        {"vish_fogo.wav",
         Render({{0.5, 200.0, 500.0, 0.95, 3.0, 0.0}, {0.5, 500.0, 200.0, 0.9, 3.0, 0.0}}, {0.0, 0.1}, rate, 18u)},
    };
}

}  // namespace tarn::soundgen
