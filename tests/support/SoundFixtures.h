#pragma once
// Sound files made by tests: PCM WAV written byte by byte, Ogg Vorbis
// encoded with libvorbisenc.
#include <cstdint>
#include <vector>

namespace tarn::test {

struct WavOptions {
    int channels = 1;
    int bits = 16;
    int rate = 22050;
    int frames = 100;
    uint32_t fmtSize = 16;            // 18 adds the two-byte extension
    int64_t claimedDataSize = -1;     // -1: the real size
    bool chunkBeforeData = false;     // a "LIST" chunk between fmt and data
};

std::vector<uint8_t> MakeWav(const WavOptions& options);
// A short tone; channels 1 or 2.
std::vector<uint8_t> MakeOgg(int channels, int rate, float seconds);

}  // namespace tarn::test
