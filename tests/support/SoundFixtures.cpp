#include "tests/support/SoundFixtures.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tarn::test {
namespace {
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 0; s < 32; s += 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> MakeWav(const WavOptions& o) {
    const uint32_t dataSize = static_cast<uint32_t>(o.frames * o.channels * (o.bits / 8));
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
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
    for (uint32_t extra = 16; extra < o.fmtSize; ++extra)
        out.push_back(0);
    if (o.chunkBeforeData) {
        PutTag(out, "LIST");
        Put32(out, 4);
        PutTag(out, "INFO");
    }
    PutTag(out, "data");
    Put32(out, o.claimedDataSize < 0 ? dataSize : static_cast<uint32_t>(o.claimedDataSize));
    for (uint32_t i = 0; i < dataSize; ++i)
        out.push_back(static_cast<uint8_t>((i * 37) & 0xFF));
    return out;
}

std::vector<uint8_t> MakeOgg(int channels, int rate, float seconds) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, channels, rate, 0.3f);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::vector<uint8_t> out;
    auto writePage = [&](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    const int frames = static_cast<int>(static_cast<float>(rate) * seconds);
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            buffer[c][i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f * static_cast<float>(c + 1));
    vorbis_analysis_wrote(&dsp, frames);
    vorbis_analysis_wrote(&dsp, 0);
    bool end = false;
    while (!end && vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            while (!end && ogg_stream_pageout(&stream, &page)) {
                writePage(page);
                end = ogg_page_eos(&page) != 0;
            }
        }
    }
    while (ogg_stream_flush(&stream, &page))
        writePage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tarn::test
