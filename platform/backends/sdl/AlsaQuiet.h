#pragma once

namespace Platform {

// SDL reaches the sound card through ALSA, whose library prints its own lines on the
// console when it finds no card ("ALSA lib conf.c: ... Unknown PCM default"). Called
// before SDL's audio starts, this silences them, leaving the app's one clear line.
// Without ALSA on the machine it does nothing.
void QuietAlsaErrors();

}  // namespace Platform
