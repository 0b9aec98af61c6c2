// Sound files in the web build, without libsndfile: 16-bit PCM WAV read here, Ogg Vorbis
// through libvorbisfile, and Ogg Vorbis written by the same encoder as on the desktop.
#include "platform/audio/AudioFile.h"
#include "platform/audio/OggVorbisEncoder.h"
#include "platform/audio/OggVorbisFigures.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/Resources.h"

#include <vorbis/vorbisfile.h>

#include <cstring>
#include <vector>

namespace Platform {

namespace {

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_FREQUENCY = 384000;
constexpr float VORBIS_QUALITY = 0.3f;

// Reads up to four bytes as a little-endian number: 0x44 0xAC gives 0xAC44, or 44100. Callers make
// sure that `at + size` lies within `bytes`. The step through unsigned char keeps bytes from 0x80
// up from being sign-extended over the higher bits.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

// The last step of both readers: checks the figures they found and turns interleaved samples into
// a clip. On failure it returns null with the reason in `error`. The channel check has to come
// before the division by `channels`.
std::shared_ptr<AudioClip> Made(const std::string& name, int channels, long long frequency, std::vector<float> samples,
                                std::string& error) {
    if (channels < 1 || channels > MAX_CHANNELS || frequency < 1 || frequency > MAX_FREQUENCY) {
        error = "unsupported channel count or sample rate";
        return nullptr;
    }
    // Whole frames only: 7 values in stereo make 3 frames, and the resize below cuts the seventh
    // value off so that the data matches the clip's size.
    const auto frames = static_cast<long long>(samples.size()) / channels;
    if (frames < 1 || frames * channels > AudioFile::MAX_SAMPLES) {
        error = frames < 1 ? "no samples" : "too long";
        return nullptr;
    }
    auto clip = AudioClip::Create(name, static_cast<int>(frames), channels, static_cast<int>(frequency));
    samples.resize(static_cast<std::size_t>(frames * channels));
    clip->SetData(samples, 0);
    return clip;
}

// Walks the chunks after the 12-byte RIFF header, each an id of 4 bytes, a size of 4 bytes and a
// body. The format chunk fills in channels and frequency, and the first data chunk after it ends
// the walk with a clip. Other chunks are passed over.
std::shared_ptr<AudioClip> ReadWav(const std::string& name, std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAV file";
        return nullptr;
    }
    int channels = 0;
    long long frequency = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so this subtraction cannot wrap. A
        // chunk that claims more bytes than are left ends the walk, and the file is refused.
        if (size > bytes.size() - body) break;
        if (id == "fmt " && size >= 16) {
            // Within the format chunk the encoding is at offset 0 (1 is PCM), the channels at 2,
            // the sample rate at 4 and the bits per sample at 14; hence the 16 bytes asked for
            // above.
            if (Little(bytes, body, 2) != 1 || Little(bytes, body + 14, 2) != 16) {
                error = "only 16-bit PCM WAV files are read here";
                return nullptr;
            }
            channels = static_cast<int>(Little(bytes, body + 2, 2));
            frequency = Little(bytes, body + 4, 4);
        } else if (id == "data" && channels > 0) {
            std::vector<float> samples(size / 2);
            // The int16_t cast brings the sign back, and the division maps the range to -1 up to
            // just below 1: 0xC000 is -16384 and becomes -0.5.
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] = static_cast<float>(static_cast<std::int16_t>(Little(bytes, body + 2 * i, 2))) / 32768.0f;
            return Made(name, channels, frequency, std::move(samples), error);
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a body of 5
        // bytes at 20 puts the next chunk at 26.
        at = body + size + (size & 1u);
    }
    error = "no format or samples in the WAV file";
    return nullptr;
}

// The read position over bytes held by the caller, who must keep them alive while the decoder is
// open.
struct OggSource {
    std::string_view bytes;
    std::size_t at = 0;
};

// Stands in for fread over an OggSource. `at` never passes the end, so the subtraction cannot
// wrap; once the bytes are used up it returns 0, which libvorbisfile takes as the end of the file.
std::size_t OggRead(void* to, std::size_t size, std::size_t count, void* source) {
    auto& s = *static_cast<OggSource*>(source);
    const std::size_t n = std::min(size * count, s.bytes.size() - s.at);
    std::memcpy(to, s.bytes.data() + s.at, n);
    s.at += n;
    return size == 0 ? 0 : n / size;
}

std::shared_ptr<AudioClip> ReadOgg(const std::string& name, std::string_view bytes, std::string& error) {
    OggSource source{bytes};
    OggVorbis_File file;
    // Without a seek function libvorbisfile reads the source once from front to back, and without
    // a close function ov_clear leaves the bytes to their owner.
    const ov_callbacks callbacks{OggRead, nullptr, nullptr, nullptr};
    if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const int channels = info != nullptr ? info->channels : 0;
    const long long frequency = info != nullptr ? info->rate : 0;
    std::vector<float> samples;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        // A negative count is an error, and a gap in the data counts as one too: the whole file is
        // refused rather than played with a hole. The decoder is freed on this way out as well.
        if (frames < 0) {
            ov_clear(&file);
            error = "damaged Ogg Vorbis data";
            return nullptr;
        }
        if (frames == 0) break;
        if (static_cast<long long>(samples.size()) + frames * channels > AudioFile::MAX_SAMPLES) break;
        // The decoder gives one array per channel while clips hold frames interleaved, so stereo
        // is stored as left 0, right 0, left 1, right 1.
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) samples.push_back(pcm[c][f]);
    }
    ov_clear(&file);
    return Made(name, channels, frequency, std::move(samples), error);
}

}  // namespace

// The extension alone picks the decoder: exactly ".ogg" goes to Vorbis and everything else is
// tried as WAV. The clip is named after the file without its extension.
std::shared_ptr<AudioClip> AudioFile::Read(const std::filesystem::path& path, std::string& error) {
    const FileRead read = FileReader::ReadAll(path);
    if (!read) {
        error = read.error;
        return nullptr;
    }
    const std::string name = path.stem().string();
    if (path.extension() == ".ogg") return ReadOgg(name, read.bytes, error);
    return ReadWav(name, read.bytes, error);
}

// An Ogg file's figures come from its pages; a WAV file (short sounds only) is read whole.
std::optional<AudioClip::Figures> AudioFile::ReadFigures(const std::filesystem::path& path, std::string& error) {
    if (path.extension() == ".ogg") {
        const FileRead read = FileReader::ReadAll(path);
        if (!read) {
            error = read.error;
            return std::nullopt;
        }
        const auto figures = OggVorbisFigures(read.bytes);
        if (!figures) {
            error = "not an Ogg Vorbis file";
            return std::nullopt;
        }
        // Multiplied as long long, since samples times channels may not fit an int.
        const long long values = static_cast<long long>(figures->samples) * figures->channels;
        if (figures->channels < 1 || figures->channels > MAX_CHANNELS || figures->frequency < 1 ||
            figures->frequency > MAX_FREQUENCY || figures->samples < 1 || values > MAX_SAMPLES) {
            error = "unsupported channel count, sample rate or length";
            return std::nullopt;
        }
        return figures;
    }
    // No limits to check here: Read returns only clips that passed them in Made.
    const auto clip = Read(path, error);
    if (!clip) return std::nullopt;
    return AudioClip::Figures{clip->samples(), clip->channels(), clip->frequency()};
}

bool AudioFile::Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
    if (path.extension() != ".ogg") {
        error = "only Ogg Vorbis is written in the web build";
        return false;
    }
    std::string bytes;
    // The sound is encoded in memory first, so a failed encoding returns before the file at `path`
    // is touched.
    if (!EncodeOggVorbis(clip, VORBIS_QUALITY, bytes, error)) return false;
    const auto written = AtomicFileWriter().Write(path, bytes, 0644);
    if (!written) error = written.error;
    return written.ok;
}

// Finds the resource under either extension and reads it. Both failures end in the log, so callers
// only have to check for null.
std::shared_ptr<AudioClip> AudioFile::Load(const Resources& resources, std::string_view name, Log& log) {
    const auto path = resources.Resolve(name, {".wav", ".ogg"});
    if (!path) {
        log.Error("Audio clip '" + std::string(name) + "' couldn't be loaded: no such sound resource");
        return nullptr;
    }
    std::string error;
    auto clip = Read(*path, error);
    if (!clip) log.Error("Audio clip '" + std::string(name) + "' couldn't be loaded: " + error);
    return clip;
}

}  // namespace Platform
