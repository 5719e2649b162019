/*
 * Builds sound fixtures as bytes. MakeWav writes a PCM WAV header, an optional LIST chunk and a
 * data chunk from WavOptions. Its options can pad the fmt chunk, insert a chunk before data, or
 * claim a data size other than the real one. MakeOgg fills one sine wave per channel and hands the
 * samples to the soundgen Ogg encoder.
 */
#include "tests/support/SoundFixtures.h"

#include <cmath>

#include "tools/soundgen/SoundEncoding.h"

namespace tarn::test {
using tarn::soundgen::Put16;
using tarn::soundgen::Put32;
using tarn::soundgen::PutTag;

std::vector<uint8_t> MakeWav(const WavOptions& o) {
    // Frames × channels × bytes per sample: 100 mono 16-bit frames give 200 bytes.
    const uint32_t dataSize = static_cast<uint32_t>(o.frames * o.channels * (o.bits / 8));
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // 36 covers "WAVE", the fmt chunk header with 16 bytes of body, and the data chunk header.
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, o.fmtSize);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(o.channels));
    Put32(out, static_cast<uint32_t>(o.rate));
    Put32(out, static_cast<uint32_t>(o.rate * o.channels * o.bits / 8));
    Put16(out, static_cast<uint16_t>(o.channels * o.bits / 8));
    Put16(out, static_cast<uint16_t>(o.bits));
    // Zero bytes past the 16 standard ones fill out fmtSize, so 18 adds two.
    for (uint32_t extra = 16; extra < o.fmtSize; ++extra)
        out.push_back(0);
    if (o.chunkBeforeData) {
        PutTag(out, "LIST");
        Put32(out, 4);
        PutTag(out, "INFO");
    }
    PutTag(out, "data");
    // A claimedDataSize of 0 or more is written instead of the real size, while the real dataSize
    // bytes still follow.
    Put32(out, o.claimedDataSize < 0 ? dataSize : static_cast<uint32_t>(o.claimedDataSize));
    for (uint32_t i = 0; i < dataSize; ++i)
        out.push_back(static_cast<uint8_t>((i * 37) & 0xFF));
    return out;
}

std::vector<uint8_t> MakeOgg(int channels, int rate, float seconds) {
    const size_t frames = static_cast<size_t>(static_cast<float>(rate) * seconds);
    std::vector<std::vector<float>> samples(static_cast<size_t>(channels), std::vector<float>(frames));
    for (size_t c = 0; c < samples.size(); ++c)
        for (size_t i = 0; i < frames; ++i)
            samples[c][i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f * static_cast<float>(c + 1));
    return tarn::soundgen::EncodeOgg(samples, rate);
}

}  // namespace tarn::test
