#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace Platform {

// A clip as an Ogg Vorbis file's bytes, encoded by libvorbis into one Ogg stream of a
// fixed serial number: the same clip gives the same bytes, run after run (libsndfile
// draws a serial number at random for every stream it writes). `quality` is Vorbis's
// own, -0.1 to 1. False, with `error` set, when the encoder refuses the clip's figures.
[[nodiscard]] bool EncodeOggVorbis(const AudioClip& clip, float quality, std::string& bytes, std::string& error);

}  // namespace Platform
