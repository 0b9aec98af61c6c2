/*
 * Turns sound files into clips and clips into files, with libsndfile for decoding and for WAV and
 * FLAC output, and separate helpers for the figures and the encoding of Ogg Vorbis. Both ways of
 * reading pass CheckFigures before figures are given out or a sample buffer is allocated. Read,
 * ReadFigures and Write report failure through `error`; Load resolves a resource name first and
 * logs instead.
 */
#include "platform/audio/AudioFile.h"

#include "platform/audio/OggVorbisEncoder.h"
#include "platform/audio/OggVorbisFigures.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/Resources.h"

#include <sndfile.h>

#include <memory>
#include <vector>

namespace Platform {

namespace {

// Lets unique_ptr close the handle on every return path. It is not called for a null handle, so a
// failed open closes nothing.
struct SndFileCloser {
    void operator()(SNDFILE* file) const noexcept { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

constexpr int MAX_CHANNELS = 8;
constexpr int MAX_FREQUENCY = 384000;
constexpr float VORBIS_QUALITY = 0.3f;

// The comparison is exact, so ".WAV" gives 0, which Write reports as unknown. Ogg is absent
// because Write deals with it before asking.
int FormatFor(const std::filesystem::path& path) {
    const auto ext = path.extension().string();
    if (ext == ".wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    if (ext == ".flac") return SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    return 0;
}

// The figures are held to what a clip may be.
bool CheckFigures(long long frames, int channels, int rate, std::string& error) {
    if (channels < 1 || channels > MAX_CHANNELS || rate < 1 || rate > MAX_FREQUENCY) {
        error = "unsupported channel count or sample rate";
        return false;
    }
    // The limit counts samples over all channels: 230,400,000 in total, which for stereo at 48 kHz
    // is 115,200,000 frames or 40 minutes. It also keeps the frame count small enough for the
    // casts to int in the callers.
    if (frames < 1 || frames * channels > AudioFile::MAX_SAMPLES) {
        error = frames < 1 ? "no samples" : "too long";
        return false;
    }
    return true;
}

}  // namespace

std::optional<AudioClip::Figures> AudioFile::ReadFigures(const std::filesystem::path& path, std::string& error) {
    if (path.extension() == ".ogg") {
        // Ogg figures are taken from the raw bytes, so the file is read whole here, while the
        // other formats are only opened.
        auto read = FileReader::ReadAll(path);
        if (!read) {
            error = read.error;
            return std::nullopt;
        }
        const auto figures = OggVorbisFigures(read.bytes);
        if (!figures) {
            error = "not an Ogg Vorbis file";
            return std::nullopt;
        }
        if (!CheckFigures(figures->samples, figures->channels, figures->frequency, error)) return std::nullopt;
        return figures;
    }
    // libsndfile expects a zeroed format when it opens a file for reading.
    SF_INFO info{};
    SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        // There is no handle to ask after a failed open, so null fetches the library's last open
        // error.
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (!CheckFigures(info.frames, info.channels, info.samplerate, error)) return std::nullopt;
    return AudioClip::Figures{static_cast<int>(info.frames), info.channels, info.samplerate};
}

std::shared_ptr<AudioClip> AudioFile::Read(const std::filesystem::path& path, std::string& error) {
    SF_INFO info{};
    SndFilePtr file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (!CheckFigures(info.frames, info.channels, info.samplerate, error)) return nullptr;
    // CheckFigures has made sure that the figures are positive, so Create gives a clip. The vector
    // below has exactly the clip's size, which SetData accepts.
    auto clip = AudioClip::Create(path.stem().string(), static_cast<int>(info.frames), info.channels, info.samplerate);
    std::vector<float> samples(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_float(file.get(), samples.data(), info.frames);
    // A header can promise more frames than the file delivers. Such a file is refused whole rather
    // than given a silent tail.
    if (read != info.frames) {
        error = "truncated: " + std::to_string(read) + " of " + std::to_string(info.frames) + " frames";
        return nullptr;
    }
    clip->SetData(samples, 0);
    return clip;
}

bool AudioFile::Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error) {
    if (path.extension() == ".ogg") {
        std::string bytes;
        // Encoding goes to memory first, so a clip that fails to encode leaves the file at `path`
        // untouched.
        if (!EncodeOggVorbis(clip, VORBIS_QUALITY, bytes, error)) return false;
        const auto written = AtomicFileWriter().Write(path, bytes, 0644);
        if (!written) error = written.error;
        return written.ok;
    }
    SF_INFO info{};
    info.channels = clip.channels();
    info.samplerate = clip.frequency();
    info.format = FormatFor(path);
    if (info.format == 0) {
        error = "unknown sound file extension '" + path.extension().string() + "'";
        return false;
    }
    SndFilePtr file(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    const auto data = clip.data();
    // The call takes and returns frames, not single values, hence samples() and not the size of
    // the data.
    if (sf_writef_float(file.get(), data.data(), clip.samples()) != clip.samples()) {
        error = sf_strerror(file.get());
        return false;
    }
    return true;
}

// Reads on the calling thread and makes a new clip at each call, unlike AudioClips::Get, which
// shares one.
std::shared_ptr<AudioClip> AudioFile::Load(const Resources& resources, std::string_view name, Log& log) {
    const auto path = resources.Resolve(name, {".wav", ".flac", ".ogg"});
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
