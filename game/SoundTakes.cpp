#include "game/SoundTakes.h"

#include "game/SoundObject.h"

void SoundTakes::OnCreated() {
    Receive("OnClick", [this] { Next(); });
}

void SoundTakes::Next() {
    // Only a tap that played the normal sound uses up its take.
    if (!soundObject || takes.empty() || soundObject->cachedAudio().clip() != soundObject->normalSound) return;
    soundObject->normalSound = takes[_next % takes.size()];
    _next = (_next + 1) % takes.size();
}
