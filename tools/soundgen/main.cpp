// kelp-sounds OUTDIR
// Plays the demo's sounds into OUTDIR: "blip.wav", a short rising chirp,
// "boom.wav", a small explosion, "echo2.wav", a wall falling with its echo,
// "yay1.wav" to "yay5.wav" but "yay2.wav",
// the jingles of one, three, four and five notes, "comboright.wav", the two
// notes of an accepted input, "menu_select.wav" and "menu_click.wav", the
// menus' cursor tick and confirm click, "brittle.wav", the crackle of a
// crumbling block, "pishtaum.wav", a piston's metal clang, the hero's
// effects, the bosses' "bosshp.wav" and "invulnerability.wav", the
// enemies' "porrada.wav", the robots' and rockets' "hit2.wav", "hit3.wav"
// and "hit5.wav", the turret's charge and shot and the lava fish's bite
// (all 16-bit
// mono PCM), "fanfarra.ogg", a short fanfare, and "theme.ogg", a four-second
// tune that loops without a seam (both stereo Ogg Vorbis). Everything is
// synthesised; the notes decay to silence before their end so that no sound
// starts or stops with a click.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/soundgen/BossSounds.h"
#include "tools/soundgen/DurrRivalSounds.h"
#include "tools/soundgen/EnemySounds.h"
#include "tools/soundgen/FixtureSounds.h"
#include "tools/soundgen/HeroSounds.h"
#include "tools/soundgen/RobotSounds.h"
#include "tools/soundgen/SoundEncoding.h"
#include "tools/soundgen/TitanSounds.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

double NoteFrequency(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Attack, exponential decay and a short release to exactly zero at the end.
double Envelope(double t, double length, double decay) {
    const double attack = 0.004;
    const double release = 0.01;
    double level = std::exp(-t * decay);
    if (t < attack)
        level *= t / attack;
    if (t > length - release)
        level *= std::max(0.0, (length - t) / release);
    return level;
}

// A bright tone: the fundamental with a little of the second and third
// harmonics.
double Tone(double phase) {
    return std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.15 * std::sin(3.0 * phase);
}

// Adds one note into both channels at the given start, panned.
void AddNote(std::vector<std::vector<float>>& out, double start, double length, int midi, double amplitude,
             double decay, double left, double right) {
    const double frequency = NoteFrequency(midi);
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count && first + i < out[0].size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double value = amplitude * Envelope(t, length, decay) * Tone(2.0 * kPi * frequency * t);
        out[0][first + i] += static_cast<float>(value * left);
        out[1][first + i] += static_cast<float>(value * right);
    }
}

std::vector<std::vector<float>> Theme() {
    // Arpeggios over C, A minor, F and G, a quarter second per note, with
    // the chord's root an octave below in the bass.
    const int melody[16] = {76, 79, 84, 79, 81, 84, 88, 84, 77, 81, 84, 81, 79, 83, 86, 83};
    const int bass[4] = {48, 45, 41, 43};
    const double step = 0.25;
    std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(16 * step * kRate), 0.0f));
    for (int i = 0; i < 16; ++i)
        AddNote(out, i * step, step, melody[i], 0.22, 6.0, 0.8, 0.55);
    for (int i = 0; i < 4; ++i)
        AddNote(out, i * 4 * step, 4 * step, bass[i], 0.3, 2.0, 0.55, 0.8);
    return out;
}

// "bossfight.ogg": the boss fight's tune, four seconds that loop without a
// seam: a driving minor riff in eighths over a pulsing low A, faster and
// darker than the theme.
std::vector<std::vector<float>> BossTheme() {
    const int riff[16] = {69, 72, 76, 72, 69, 72, 77, 72, 68, 71, 76, 71, 68, 71, 74, 71};
    const int bass[4] = {45, 41, 40, 40};
    const double step = 0.25;
    std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(16 * step * kRate), 0.0f));
    for (int i = 0; i < 16; ++i) {
        AddNote(out, i * step, step / 2, riff[i], 0.2, 9.0, 0.6, 0.8);
        AddNote(out, i * step + step / 2, step / 2, riff[i] + 12, 0.1, 12.0, 0.8, 0.6);
    }
    for (int i = 0; i < 16; ++i)
        AddNote(out, i * step, step, bass[i / 4], 0.3, 5.0, 0.7, 0.7);
    return out;
}

std::vector<int16_t> Blip() {
    const double length = 0.12;
    const size_t count = static_cast<size_t>(length * kRate);
    std::vector<int16_t> out(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // One octave up over the length of the chirp.
        const double frequency = 660.0 * std::pow(2.0, t / length);
        phase += 2.0 * kPi * frequency / kRate;
        const double value = 0.5 * Envelope(t, length, 25.0) * (std::sin(phase) + 0.25 * std::sin(3.0 * phase));
        out[i] = static_cast<int16_t>(std::lround(value * 32767.0));
    }
    return out;
}

// A low rumble of filtered noise that dies away in half a second. The noise
// comes from a fixed generator, so every build makes the same file.
std::vector<int16_t> Boom() {
    const double length = 0.5;
    const size_t count = static_cast<size_t>(length * kRate);
    std::vector<int16_t> out(count);
    uint32_t state = 12345u;
    double low = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        // One-pole low-pass, closing as the boom fades.
        low += (0.25 - 0.2 * t / length) * (noise - low);
        const double thump = std::sin(2.0 * kPi * (70.0 - 40.0 * t) * t);
        const double value = Envelope(t, length, 7.0) * (0.8 * low + 0.4 * thump);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    }
    return out;
}

// The rumble of a wall coming down in a hall: the boom, answered twice by
// fainter echoes.
std::vector<int16_t> Echo() {
    const std::vector<int16_t> boom = Boom();
    const double delays[3] = {0.0, 0.18, 0.36};
    const double gains[3] = {0.8, 0.4, 0.2};
    const size_t shift = static_cast<size_t>(delays[2] * kRate);
    std::vector<double> mix(boom.size() + shift, 0.0);
    for (int e = 0; e < 3; ++e) {
        const size_t first = static_cast<size_t>(delays[e] * kRate);
        for (size_t i = 0; i < boom.size(); ++i)
            mix[first + i] += gains[e] * static_cast<double>(boom[i]);
    }
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -32767.0, 32767.0)));
    return out;
}

// One channel of a mix as 16-bit samples.
std::vector<int16_t> ToPcm(const std::vector<float>& mix) {
    std::vector<int16_t> out(mix.size());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(static_cast<double>(mix[i]), -1.0, 1.0) * 32767.0));
    return out;
}

// A string of notes panned left, each `step` seconds and dying away at
// `decay`, the last one `last` seconds at `lastDecay`.
std::vector<int16_t> Notes(const std::vector<int>& midi, double step, double last, double decay, double lastDecay) {
    const double length = step * static_cast<double>(midi.size() - 1) + last;
    std::vector<std::vector<float>> mix(2, std::vector<float>(static_cast<size_t>(length * kRate), 0.0f));
    for (size_t i = 0; i < midi.size(); ++i) {
        const bool final = i + 1 == midi.size();
        AddNote(mix, static_cast<double>(i) * step, final ? last : step, midi[i], 0.35, final ? lastDecay : decay,
                1.0, 0.0);
    }
    return ToPcm(mix[0]);
}

// A jingle of the first `notes` notes of a rising major arpeggio, each a
// tenth of a second, the last one held.
std::vector<int16_t> Yay(int notes) {
    const std::vector<int> scale = {72, 76, 79, 84, 88};
    return Notes(std::vector<int>(scale.begin(), scale.begin() + notes), 0.1, 0.3, 12.0, 5.0);
}

// A bright fanfare of a second and a half: a rising triad in both
// channels and a held chord on top of its root.
std::vector<std::vector<float>> Fanfare() {
    const double length = 1.5;
    std::vector<std::vector<float>> out(2, std::vector<float>(static_cast<size_t>(length * kRate), 0.0f));
    const int rise[4] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i)
        AddNote(out, i * 0.12, 0.12, rise[i], 0.25, 10.0, 0.7, 0.7);
    for (int note : {72, 76, 79, 84})
        AddNote(out, 0.48, length - 0.48, note, 0.12, 2.5, note % 2 ? 0.8 : 0.5, note % 2 ? 0.5 : 0.8);
    AddNote(out, 0.48, length - 0.48, 48, 0.25, 2.0, 0.6, 0.6);
    return out;
}

// Noise from a fixed generator, in -1 to 1: every build makes the same
// files.
struct Noise {
    uint32_t state;
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

// Four quick bursts of bright noise, each softer than the one before.
std::vector<int16_t> Crack() {
    const double burst = 0.05;
    std::vector<float> out(static_cast<size_t>(4 * burst * kRate), 0.0f);
    Noise noise{777u};
    for (int b = 0; b < 4; ++b)
        for (size_t i = 0; i < static_cast<size_t>(burst * kRate); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double value = 0.6 * (1.0 - 0.2 * b) * Envelope(t, burst, 60.0) * noise.Next();
            out[static_cast<size_t>(b * burst * kRate) + i] = static_cast<float>(value);
        }
    return ToPcm(out);
}

// A metal clang: two inharmonic partials over a short knock of noise.
std::vector<int16_t> Clang() {
    const double length = 0.4;
    std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
    Noise noise{4242u};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double ring = std::sin(2.0 * kPi * 220.0 * t) + 0.6 * std::sin(2.0 * kPi * 587.0 * t);
        const double knock = t < 0.03 ? noise.Next() * (1.0 - t / 0.03) : 0.0;
        out[i] = static_cast<float>(Envelope(t, length, 9.0) * (0.4 * ring + 0.5 * knock));
    }
    return ToPcm(out);
}

bool Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelp-sounds OUTDIR\n");
        return 2;
    }
    const std::string folder = argv[1];
    using tarn::soundgen::EncodeWav16;
    if (!Write(folder + "/blip.wav", EncodeWav16(Blip(), 1, kRate)) ||
        !Write(folder + "/boom.wav", EncodeWav16(Boom(), 1, kRate)) ||
        !Write(folder + "/echo2.wav", EncodeWav16(Echo(), 1, kRate)) ||
        !Write(folder + "/yay1.wav", EncodeWav16(Yay(1), 1, kRate)) ||
        !Write(folder + "/yay3.wav", EncodeWav16(Yay(3), 1, kRate)) ||
        !Write(folder + "/yay4.wav", EncodeWav16(Yay(4), 1, kRate)) ||
        !Write(folder + "/yay5.wav", EncodeWav16(Yay(5), 1, kRate)) ||
        !Write(folder + "/brittle.wav", EncodeWav16(Crack(), 1, kRate)) ||
        !Write(folder + "/pishtaum.wav", EncodeWav16(Clang(), 1, kRate)) ||
        !Write(folder + "/comboright.wav", EncodeWav16(Notes({79, 86}, 0.06, 0.15, 30.0, 20.0), 1, kRate)) ||
        !Write(folder + "/menu_select.wav", EncodeWav16(Notes({93}, 0.04, 0.04, 30.0, 40.0), 1, kRate)) ||
        !Write(folder + "/menu_click.wav", EncodeWav16(Notes({81, 88}, 0.03, 0.06, 30.0, 30.0), 1, kRate)) ||
        !Write(folder + "/fanfarra.ogg", tarn::soundgen::EncodeOgg(Fanfare(), kRate)) ||
        !Write(folder + "/theme.ogg", tarn::soundgen::EncodeOgg(Theme(), kRate)) ||
        !Write(folder + "/bossfight.ogg", tarn::soundgen::EncodeOgg(BossTheme(), kRate))) {
        std::fprintf(stderr, "kelp-sounds: cannot write into %s\n", folder.c_str());
        return 1;
    }
    auto effects = tarn::soundgen::HeroSounds(kRate);
    for (auto& effect : tarn::soundgen::BossSounds(kRate))
        effects.push_back(std::move(effect));
    for (auto& effect : tarn::soundgen::EnemySounds(kRate))
        effects.push_back(std::move(effect));
    for (auto& effect : tarn::soundgen::RobotSounds(kRate))
        effects.push_back(std::move(effect));
    for (auto& effect : tarn::soundgen::DurrRivalSounds(kRate))
        effects.push_back(std::move(effect));
    for (auto& effect : tarn::soundgen::TitanSounds(kRate))
        effects.push_back(std::move(effect));
    for (auto& effect : tarn::soundgen::FixtureSounds(kRate))
        effects.push_back(std::move(effect));
    for (const auto& [name, samples] : effects) {
        if (!Write(folder + "/" + name, EncodeWav16(samples, 1, kRate))) {
            std::fprintf(stderr, "kelp-sounds: cannot write into %s\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
