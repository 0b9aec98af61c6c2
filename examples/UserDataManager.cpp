/*
 * Keeps an example game's progress as JSON text in the platform layer's saves. At scene start it
 * waits for the layer, asks for the saved text, which LoadDelegate turns into `gameProgress`, and
 * then shows the trophies panel. Save writes the same record back.
 */
#include "examples/UserDataManager.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"

namespace PimAppExamples {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Utils::KelvoSerialization;

namespace {
struct ExampleState {
    bool initialized = false;
};
}  // namespace

bool& UserDataManager::initialized() { return Kelvo::Framework::Utils::RunScoped<ExampleState>().initialized; }

void UserDataManager::OnSceneStart() { StartTask(StartUp()); }

Platform::Task UserDataManager::StartUp() {
    // Once this is set, a later scene start in the same run goes straight to the trophies panel.
    if (!initialized()) {
        co_await Platform::Until{[] { return PimApp::isInitialized(); }};
        Load();
        initialized() = true;
    }
    PimApp::ShowTrophies();
    co_await Platform::Until{[] { return !PimApp::isShowingTrophies(); }};
}

void UserDataManager::Save() { PimApp::SaveGameData(KelvoSerialization::ToJson(gameProgress)); }

void UserDataManager::Load() {
    Platform::Ref<UserDataManager> self(this);
    // The text may arrive after this object is gone, so the Ref is tested first.
    PimApp::LoadGameData([self](const std::optional<std::string>& text) {
        if (self) self->LoadDelegate(text);
    });
}

void UserDataManager::LoadDelegate(const std::optional<std::string>& serializedGameProgress) {
    // Reset first, so missing, empty or unreadable text leaves a fresh record and nothing of the
    // earlier progress.
    gameProgress = GameProgress();
    if (!serializedGameProgress || serializedGameProgress->empty()) return;
    if (auto progress = KelvoSerialization::TryFromJson<GameProgress>(*serializedGameProgress))
        gameProgress = std::move(*progress);
    else
        engine().log().Warning(std::string("Saved progress unreadable, starting anew: ") + progress.error().what());
}

}  // namespace PimAppExamples
