/*
 * Encodes a whole clip in memory by driving libvorbis and libogg in the order they demand. The
 * settings come first, then the analysis state and its block, then three header packets, then the
 * samples in chunks, then an end mark. After each chunk, Packets drains the finished blocks into
 * the Ogg stream and Pages appends the completed pages to the output. One local Encoder owns the
 * library states, so its destructor frees them on the early failure return as well as on success.
 */
#include "platform/audio/OggVorbisEncoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace Platform {

namespace {

// Any number does for a file of one stream; what matters is that it is always the same.
constexpr int SERIAL_NUMBER = 0x70696d61;
constexpr long FRAMES_PER_WRITE = 4096;

// libvorbis's and libogg's states, cleared in the reverse order of their making.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // True once dsp and block have been initialised. If the encoder refuses the settings it is
    // still false, and the destructor leaves those two alone.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        ogg_stream_init(&stream, SERIAL_NUMBER);
    }
    // The dsp keeps a pointer to info, and the block one to dsp, all inside this object. A copy
    // would point into the original and clear the same memory twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
    ~Encoder() {
        ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // `flush`: every packet in, pages full or not (the headers end their own pages).
    void Pages(std::string& bytes, bool flush) {
        // The page only points into the stream's own buffers, which later calls reuse, so header
        // and body are appended before the next page is asked for.
        ogg_page page;
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
            bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
            bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
        }
    }

    // The packets of the blocks the analysis has ready.
    void Packets(std::string& bytes) {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                Pages(bytes, false);
            }
        }
    }
};

}  // namespace

bool EncodeOggVorbis(const AudioClip& clip, float quality, std::string& bytes, std::string& error) {
    Encoder encoder;
    const int channels = clip.channels();
    if (vorbis_encode_init_vbr(&encoder.info, channels, clip.frequency(), quality) != 0) {
        error = "the Vorbis encoder refuses " + std::to_string(channels) + " channels at " +
                std::to_string(clip.frequency()) + " Hz";
        return false;
    }
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    encoder.analysing = true;

    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    // Cleared only after the encoder has accepted the settings, so a refusal leaves the caller's
    // bytes untouched. Flushing the headers here makes the audio start on a fresh page, as the
    // Vorbis mapping into Ogg requires.
    bytes.clear();
    encoder.Pages(bytes, true);

    const auto data = clip.data();  // interleaved
    const long frames = clip.samples();
    // A clip of 10000 frames goes in as 4096, 4096 and 1808.
    for (long start = 0; start < frames; start += FRAMES_PER_WRITE) {
        const long count = std::min(FRAMES_PER_WRITE, frames - start);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(count));
        // Interleaved samples are split into one array per channel: in stereo, with start 4096, i
        // 1 and c 1, data[8195] goes to buffer[1][1].
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = data[static_cast<std::size_t>((start + i) * channels + c)];
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(count));
        encoder.Packets(bytes);
    }
    // Writing zero frames lets the analysis release the blocks it still holds back and mark the
    // last packet. The forced flush afterwards writes out the final, partly filled page.
    vorbis_analysis_wrote(&encoder.dsp, 0);  // the end of the stream
    encoder.Packets(bytes);
    encoder.Pages(bytes, true);
    return true;
}

}  // namespace Platform
