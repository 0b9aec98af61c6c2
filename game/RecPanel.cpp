#include "game/RecPanel.h"

#include "game/SoundObject.h"
#include "platform/engine/Engine.h"

using namespace Platform;

void RecPanel::OnSceneStart() { FindSoundObject(); }

void RecPanel::FindSoundObject() {
    const GameObject* parent = gameObject().parent();
    const GameObject* grandparent = parent != nullptr ? parent->parent() : nullptr;
    soundObject = grandparent != nullptr ? grandparent->GetComponent<SoundObject>() : nullptr;
}

void RecPanel::Record() {
    engine().log().Info("RecPanel.Record");
    // A press in the very frame the panel appeared comes before its scene start.
    if (!soundObject) FindSoundObject();
    if (soundObject) soundObject->Record();
}
