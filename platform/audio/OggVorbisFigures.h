#pragma once

#include "platform/audio/AudioClip.h"

#include <optional>
#include <string_view>

namespace Platform {

// An Ogg Vorbis file's figures from its pages alone: channels and rate from the
// identification header, frames from the last page's granule position. Far cheaper than
// opening it for decoding, which sets up the codebooks first. None when the bytes are not
// such a file.
[[nodiscard]] std::optional<AudioClip::Figures> OggVorbisFigures(std::string_view bytes);

}  // namespace Platform
