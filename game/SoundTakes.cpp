#include "game/SoundTakes.h"

#include "game/SoundObject.h"

void SoundTakes::OnCreated() {
    Receive("OnClick", [this] { Next(); });
}

void SoundTakes::Next() {
    if (!soundObject || takes.empty()) return;
    soundObject->normalSound = takes[_next % takes.size()];
    _next = (_next + 1) % takes.size();
}
