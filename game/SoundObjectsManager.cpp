/*
 * Collects the sound objects below it at scene start and passes the recording switch on to those
 * that still exist; objects added later are not reached.
 */
#include "game/SoundObjectsManager.h"

#include "game/SoundObject.h"
#include "platform/engine/GameObject.h"

using namespace Platform;

void SoundObjectsManager::OnSceneStart() {
    soundObjects.clear();
    for (SoundObject* s : gameObject().GetComponentsInChildren<SoundObject>()) soundObjects.emplace_back(s);
}

void SoundObjectsManager::EnableRecording() {
    for (const auto& s : soundObjects)
        if (s) s->EnableRecording();
}

void SoundObjectsManager::DisableRecording() {
    for (const auto& s : soundObjects)
        if (s) s->DisableRecording();
}
