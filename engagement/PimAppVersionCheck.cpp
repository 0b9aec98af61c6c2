// The app manager's version check: right after the splash, whether the service knows a
// newer build of this game for the device's store.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "engagement/VersionUpdatePanel.h"
#include "ui/AccessIcon.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

namespace {

using Delegates::SimpleDelegate;
using Web::GameVersionUpdateData;

// Compared with the reply's `m` for the debug log only; whether an update is offered depends on
// the version list.
constexpr const char* NO_NEW_VERSION = "No hay version nueva";

// Hands the callback one of three results: the record read from the reply, nullopt for an empty
// reply, or a default record after a request error or an unreadable reply. The callback is reached
// in each case, because the start-up waits for its answer.
Platform::Task VersionUpdateTask(std::string os, std::string gameId, std::string version,
                                 SimpleDelegate<std::optional<GameVersionUpdateData>> callback) {
    auto& log = Platform::Engine::Current().log();
    if (PimApp::IsDebug()) log.Info("Sending: ----> OS: " + os + ", GameID: " + gameId + ", version: " + version);
    std::optional<GameVersionUpdateData> result = GameVersionUpdateData{};
    auto request = PimComunications::POST(Web::Endpoints::VALIDATE_VERSION, os, gameId, version);
    UI::SetAccessIcon(true);
    co_await request;
    std::string note;
    if (!request.error().empty()) {
        note = "Error request version update";
    } else {
        if (PimApp::IsDebug()) log.Info("Request version received: " + request.text());
        if (request.text().empty()) {
            result.reset();
        } else if (auto reply = Utils::KelvoSerialization::TryFromJson<GameVersionUpdateData>(request.text())) {
            result = std::move(*reply);
        } else {
            note = "Error deserializing data";
        }
    }
    if (!note.empty() && PimApp::IsDebug()) log.Info(note);
    UI::SetAccessIcon(false);
    // Called last, with the access icon already off, since the callback may go on to the login or
    // open the update panel.
    if (callback) callback(result);
}

// The store page of the device's store; any other platform counts as Android.
const std::string& StoreLink(const Web::VersionData& version, const std::string& os) {
    // The result refers into `version`, so the caller has to copy the link while the record still
    // exists.
    if (os == "ios") return version.appstore;
    if (os == "windows") return version.windows_store;
    return version.googleplay;
}

}  // namespace

// Without a connection the start-up goes on just as it does when no newer version is named.
void PimApp::CheckVersionInternetConnectionFailedDelegate() {
    if (debug) PimDebug::Log("No Internet available, skipping check Version");
    StartUpdated();
}

void PimApp::CheckVersionInternetConnectionOKDelegate() {
    if (debug) PimDebug::Log("Internet available, checking version request");
    // The reply may come many frames later, so the app manager is held through a Ref and tested
    // before use.
    GameVersionUpdate([self = Platform::Ref<PimApp>(this)](const std::optional<GameVersionUpdateData>& loadedData) {
        if (self) self->DownloadVersionDelegate(loadedData);
    });
}

void PimApp::GameVersionUpdate(SimpleDelegate<std::optional<GameVersionUpdateData>> gameVersionUpdateDataDelegate) {
    StartTask(VersionUpdateTask(OperativeSystem(), std::to_string(gameID), buildVersion,
                                std::move(gameVersionUpdateDataDelegate)));
}

// Decides how the start-up goes on. Without a version entry StartUpdated runs at once; with one,
// the update panel opens and StartUpdated is not called here, so that the player can choose first.
void PimApp::DownloadVersionDelegate(const std::optional<GameVersionUpdateData>& loadedData) {
    auto& log = engine().log();
    if (loadedData && loadedData->m == NO_NEW_VERSION && debug) log.Info("version updated");
    // A list without an entry names no newer version either: there would be no link to open.
    if (!loadedData || !loadedData->version || loadedData->version->empty()) {
        if (debug) log.Info("Skipping check version, start login");
        StartUpdated();
        return;
    }
    if (debug) log.Info("new version found");
    auto* ui = UI::PimAppUI::Instance();
    if (ui == nullptr || !ui->versionUpdatePanel) return;
    ui->versionUpdatePanel->Show(0.5f);
    // Only the first entry of the list is used. On "ios", for example, its `appstore` link is
    // copied into the panel, which keeps it after `loadedData` is gone.
    ui->versionUpdatePanel->link = StoreLink(loadedData->version->front(), OperativeSystem());
}

}  // namespace Kelvo::Framework::Managers
