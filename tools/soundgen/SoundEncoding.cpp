/*
 * Packs synthesised sound into file bytes: EncodeWav16 builds a 16-bit PCM WAV from interleaved
 * samples, and EncodeOgg compresses per-channel float samples with libvorbis into an Ogg stream.
 * The Put helpers append little-endian integers and four-byte tags, which the WAV header is made
 * from.
 */
#include "tools/soundgen/SoundEncoding.h"

#include <vorbis/vorbisenc.h>

namespace tarn::soundgen {

void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    // Byte by byte: a range insert into the empty vector trips a false
    // overflow warning of the optimiser.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& samples, int channels, int rate) {
    // Two bytes a sample, so 1000 samples give dataSize 2000, a RIFF size of 2036 and a 2044-byte
    // file.
    const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    Put32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // The byte rate, then the block align: 22050 Hz mono gives 44100 bytes a second and 2 bytes a
    // frame.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataSize);
    // Samples are written in the order given, so data for more than one channel must already be
    // interleaved.
    for (int16_t sample : samples)
        Put16(out, static_cast<uint16_t>(sample));
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<std::vector<float>>& channels, int rate) {
    const int channelCount = static_cast<int>(channels.size());
    vorbis_info info;
    vorbis_info_init(&info);
    // A quality of 0.3 on libvorbis' scale, which runs from -0.1 to 1.
    vorbis_encode_init_vbr(&info, channelCount, rate, 0.3f);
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
    // The three header packets must come first, and the flush ends their page so the audio starts
    // on a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page))
        writePage(page);

    // The frame count comes from channel 0, so every other channel must hold at least that many
    // samples.
    const int frames = channelCount > 0 ? static_cast<int>(channels[0].size()) : 0;
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int c = 0; c < channelCount; ++c)
        for (int i = 0; i < frames; ++i)
            buffer[c][i] = channels[static_cast<size_t>(c)][static_cast<size_t>(i)];
    vorbis_analysis_wrote(&dsp, frames);
    // Writing zero frames marks the end of the input, which makes the last packet carry the
    // end-of-stream flag.
    vorbis_analysis_wrote(&dsp, 0);
    bool end = false;
    while (!end && vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
            ogg_stream_packetin(&stream, &packet);
            // Paging stops once the end-of-stream page has been written.
            while (!end && ogg_stream_pageout(&stream, &page)) {
                writePage(page);
                end = ogg_page_eos(&page) != 0;
            }
        }
    }
    // Writes out any partial page left in the stream.
    while (ogg_stream_flush(&stream, &page))
        writePage(page);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace tarn::soundgen
