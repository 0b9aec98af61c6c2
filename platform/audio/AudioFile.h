#pragma once

#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Log;
class Resources;

// Sound files through libsndfile: WAV, FLAC and Ogg Vorbis; Ogg Vorbis is written by
// our own encoder on libvorbis (EncodeOggVorbis), so that the same clip makes the same file.
class AudioFile {
public:
    // The whole file as a clip named after the file's stem; none with `error` set when the
    // file cannot be read or its figures are out of range.
    [[nodiscard]] static std::shared_ptr<AudioClip> Read(const std::filesystem::path& path, std::string& error);
    // The file's figures without reading its samples; none with `error` set as Read would.
    [[nodiscard]] static std::optional<AudioClip::Figures> ReadFigures(const std::filesystem::path& path,
                                                                       std::string& error);
    // Writes 16-bit WAV, 16-bit FLAC or Ogg Vorbis, by the extension (.wav, .flac, .ogg).
    static bool Write(const std::filesystem::path& path, const AudioClip& clip, std::string& error);
    // A clip of the resource folder by name without extension ("sounds/dog"); a failure is
    // logged as an error and gives none.
    [[nodiscard]] static std::shared_ptr<AudioClip> Load(const Resources& resources, std::string_view name, Log& log);

    // Longest clip we hold in memory: ten minutes of 8 channels at 48 kHz.
    static constexpr long long MAX_SAMPLES = 10LL * 60 * 48000 * 8;
};

}  // namespace Platform
