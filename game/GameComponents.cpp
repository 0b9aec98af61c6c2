/*
 * Ties the names used in scene data to C++ types, members and methods. Each `Register` call enters
 * one component type under a text name, and the calls chained on it add fields, which data can
 * fill, and operations, which are called by name. The strings are the contract with the data: a
 * C++ member can be renamed freely while its string stays, but a changed string no longer matches
 * files that use the old one.
 */
#include "game/GameComponents.h"

#include "game/AnimatedSprite.h"
#include "game/HelpButton.h"
#include "game/IdleLoop.h"
#include "game/LanguageSelectionButton.h"
#include "game/Languages.h"
#include "game/ModeSelection.h"
#include "game/NextSceneLoader.h"
#include "game/ParticleScript.h"
#include "game/PickingManager.h"
#include "game/RecPanel.h"
#include "game/RecordFeedback.h"
#include "game/ScreenAnchor.h"
#include "game/ScrollNudge.h"
#include "game/ScrollViewFit.h"
#include "game/SoundObject.h"
#include "game/SoundObjectsManager.h"
#include "game/SoundTakes.h"
#include "game/Tooltip.h"
#include "platform/prefab/TypeRegistration.h"

namespace {

using namespace Platform::Prefab;

// Modes are written in data as words, not numbers: "Record" gives `EPickingMode::Record`, whose
// value is 2. A mode added to the enum can't be named in data until it has a pair here.
const EnumKind<EPickingMode> PICKING_MODES{{{"Orquestra", EPickingMode::Orquestra},
                                            {"Normal", EPickingMode::Normal},
                                            {"Record", EPickingMode::Record},
                                            {"Playback", EPickingMode::Playback}}};

}  // namespace

// A new behaviour needs its header included above and a `Register` call here, with the members it
// names accessible from this function.
void RegisterGameComponents(ComponentRegistry& registry) {
    Register<NextSceneLoader>(registry, "NextSceneLoader").Field("nextSceneIndex", &NextSceneLoader::nextSceneIndex);
    // `cursors` is given its kind outright, a list of pictures; the fields beside it leave the
    // kind to `Field`. Operation names must match the data letter for letter, "SetSpanishkMode"
    // and "SetEnglishkMode" included.
    Register<PickingManager>(registry, "PickingManager")
        .Field("soundObjectsManager", &PickingManager::soundObjectsManager)
        .Field("scrollView", &PickingManager::scrollView)
        .Field("cursors", &PickingManager::cursors, ListKind<PictureKind>{})
        .Field("waterDrop", &PickingManager::waterDrop)
        .Field("homeButton", &PickingManager::homeButton)
        .Operation("SetNormalMode", &PickingManager::SetNormalMode)
        .Operation("SetOrquestraMode", &PickingManager::SetOrquestraMode)
        .Operation("SetRecordMode", &PickingManager::SetRecordMode)
        .Operation("SetPlayBackMode", &PickingManager::SetPlayBackMode)
        .Operation("SetSpanishkMode", &PickingManager::SetSpanishkMode)
        .Operation("SetEnglishkMode", &PickingManager::SetEnglishkMode)
        .Operation("SetUkrainianMode", &PickingManager::SetUkrainianMode)
        .Operation("WaterDropParticle", &PickingManager::WaterDropParticle)
        .Operation("Home", &PickingManager::Home);
    // With a name alone, data can place this component but has no field to set on it and no
    // operation to call.
    Register<SoundObjectsManager>(registry, "SoundObjectsManager");
    Register<SoundObject>(registry, "SoundObject")
        .Field("pick", &SoundObject::pick)
        .Field("recPanel", &SoundObject::recPanel)
        .Field("normalSound", &SoundObject::normalSound)
        .Field("orchestralSound", &SoundObject::orchestralSound)
        .Field("sampleRecordingSound", &SoundObject::sampleRecordingSound)
        .Field("refusedSound", &SoundObject::refusedSound);
    Register<SoundTakes>(registry, "SoundTakes")
        .Field("soundObject", &SoundTakes::soundObject)
        .Field("takes", &SoundTakes::takes);
    // Just the public settings are entered. The running state, such as `_position` and `_active`,
    // is private and stays out of the data; defaults such as 30 for `FPS` stand in the class.
    Register<AnimatedSprite>(registry, "AnimatedSprite")
        .Field("SpriteNames", &AnimatedSprite::SpriteNames)
        .Field("Frames", &AnimatedSprite::Frames)
        .Field("PlayOnStart", &AnimatedSprite::PlayOnStart)
        .Field("Loop", &AnimatedSprite::Loop)
        .Field("FPS", &AnimatedSprite::FPS)
        .Field("PixelPerfect", &AnimatedSprite::PixelPerfect);
    Register<IdleLoop>(registry, "IdleLoop")
        .Field("blinkSprite", &IdleLoop::blinkSprite)
        .Field("hopSprite", &IdleLoop::hopSprite)
        .Field("hopHeight", &IdleLoop::hopHeight)
        .Field("period", &IdleLoop::period)
        .Field("phase", &IdleLoop::phase);
    Register<ScrollNudge>(registry, "ScrollNudge").Field("distance", &ScrollNudge::distance);
    Register<RecordFeedback>(registry, "RecordFeedback")
        .Field("soundObject", &RecordFeedback::soundObject)
        .Field("ring", &RecordFeedback::ring)
        .Field("countdown", &RecordFeedback::countdown)
        .Field("mark", &RecordFeedback::mark)
        .Field("recordButton", &RecordFeedback::recordButton);
    Register<RecPanel>(registry, "RecPanel")
        .Field("timeSlider", &RecPanel::timeSlider)
        .Operation("Record", &RecPanel::Record);
    using ModeButton = ModeSelection::Button;
    // `buttons` is a list of records, so its kind is built from the inside out: each record has a
    // `mode`, read through `PICKING_MODES`, and a `face`. An entry with mode "Playback" gets
    // `EPickingMode::Playback`.
    Register<ModeSelection>(registry, "ModeSelection")
        .Field("pick", &ModeSelection::pick)
        .Field("buttons", &ModeSelection::buttons,
               ListKind<RecordKind<ModeButton>>{RecordKind<ModeButton>("a mode's button")
                                                    .Field("mode", &ModeButton::mode, PICKING_MODES)
                                                    .Field("face", &ModeButton::face)});
    Register<LanguageSelectionButton>(registry, "LanguageSelectionButton");
    Register<Languages>(registry, "Languages");
    Register<ParticleScript>(registry, "ParticleScript");
    Register<Tooltip>(registry, "Tooltip");
    // The operation reaches tooltips through the engine, so no field has to list them.
    Register<HelpButton>(registry, "HelpButton").Operation("ToggleTooltips", &HelpButton::ToggleTooltips);
    Register<ScreenAnchor>(registry, "ScreenAnchor")
        .Field("anchor", &ScreenAnchor::anchor)
        .Field("offset", &ScreenAnchor::offset);
    Register<ScrollViewFit>(registry, "ScrollViewFit").Field("content", &ScrollViewFit::content);
}
