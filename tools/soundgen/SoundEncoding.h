#pragma once
// Writing sound files: PCM WAV byte by byte and Ogg Vorbis through
// libvorbisenc. The demo's sound tool and the tests' fixtures share it.
#include <cstdint>
#include <vector>

namespace tarn::soundgen {

// Little-endian fields and four-letter chunk tags.
void Put16(std::vector<uint8_t>& out, uint16_t value);
void Put32(std::vector<uint8_t>& out, uint32_t value);
void PutTag(std::vector<uint8_t>& out, const char* tag);

// A canonical 16-bit PCM WAV file; samples interleaved by channel.
std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& samples, int channels, int rate);

// Ogg Vorbis at a low variable bit rate; one vector of samples in -1..1
// per channel, all of one length.
std::vector<uint8_t> EncodeOgg(const std::vector<std::vector<float>>& channels, int rate);

}  // namespace tarn::soundgen
