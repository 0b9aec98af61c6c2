/*
 * Puts the online recommendation list on the panel's slots and opens a game's store page when its
 * slot is pressed. A refresh clears `available` and asks the app manager, which hands a readable
 * list back to GetRecommendations. Titles, links and press actions are set at once, while each
 * picture arrives through its own task. Those tasks share `available`, which the app manager reads
 * before it turns to the installed apps.
 */
#include "engagement/GameRecommendationsReceived.h"

#include "core/PimApp.h"
#include "engagement/RecommendationPressAction.h"
#include "platform/http/TextureRequest.h"
#include "platform/input/UrlHandler.h"
#include "ui/ParentalGate.h"
#include "web/PimComunications.h"

namespace Kelvo::Framework::Managers {

void GameRecommendationsReceived::OnCreated() { downloadLink.assign(game.size(), std::string()); }

void GameRecommendationsReceived::GetRecommendations(const Web::RecommendationsOnlineData& loadedData) {
    if (!loadedData.list_recom) return;
    const auto& list = *loadedData.list_recom;
    // The loop writes links by slot index, so there must be one per slot even if the list comes
    // before OnCreated.
    if (downloadLink.size() < game.size()) downloadLink.resize(game.size());
    // With 4 slots and 6 entries, the last two entries are ignored.
    for (std::size_t i = 0; i < game.size() && i < list.size(); ++i) {
        const auto& entry = list[i];
        auto& slot = game[i];
        if (slot.name) slot.name->text = entry.title;
        downloadLink[i] = entry.link_descarga;
        // The task gets its own copy of the picture name, since the caller's list may be gone
        // before the download ends.
        StartTask(DownloadPicture(entry.imagename, slot.image));
        if (slot.button) {
            Platform::Ref<GameRecommendationsReceived> self(this);
            // The action keeps the slot number, not the link, so a press opens the link the slot
            // holds at that moment.
            RecommendationPressAction::Set(*slot.button, [self, i] {
                if (self) UI::ParentalGate::Request(*self, [self, i] { self->OpenLink(static_cast<int>(i)); });
            });
        }
    }
}

Platform::Task GameRecommendationsReceived::DownloadPicture(std::string imageLink,
                                                            Platform::Ref<Platform::Toolkit::Image> image) {
    // The service's own pictures are trusted as the service is.
    const auto download = Platform::Http::TextureRequest::Get(engine(), imageLink, PimComunications::Settings().caFile);
    float elapsed = 0.0f;
    bool abandoned = false;
    while (!download.IsDone()) {
        // Tested before the frame's time is added: at 0.5 seconds a frame, 20 frames give exactly
        // 10.0, which is not over the limit, so the abort comes after the 21st.
        if (elapsed > TIME_OUT_IMAGES) {
            download.Abort();
            abandoned = true;
            break;
        }
        elapsed += engine().time().deltaTime;
        co_await Platform::NextFrame{};
    }
    // The flag makes a timeout count as a failure whatever error text the aborted request holds.
    if (abandoned || !download.error().empty()) {
        if (PimApp::IsDebug()) engine().log().Info("Error: " + download.error());
        available = false;
        co_return;
    }
    const auto texture = download.texture();
    if (!texture) {
        // Nothing to show is a failed picture: the slot keeps what it had.
        engine().log().Warning("Picture " + imageLink + " couldn't be decoded: " + download.decodeError());
        available = false;
        co_return;
    }
    if (image) {
        image->texture = texture;
        image->color = Platform::Color::White();
    }
    available = true;
}

void GameRecommendationsReceived::UploadRecommendations() {
    available = false;
    if (auto* app = PimApp::Instance()) app->GetGameRecommendationsOnline();
}

void GameRecommendationsReceived::UpdateRecommendations() { StartTask(DelayedRefresh()); }

Platform::Task GameRecommendationsReceived::DelayedRefresh() {
    co_await Platform::Seconds{REFRESH_DELAY};
    UploadRecommendations();
}

// Undoes what an installed-app fill did to the shared slots: that fill hides them all, then shows
// just those it has apps for.
void GameRecommendationsReceived::ActiveObjects() {
    for (auto& slot : game)
        if (slot.go) slot.go->SetActive(true);
    if (onlyOne) onlyOne->SetActive(false);
}

void GameRecommendationsReceived::OpenLink(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= downloadLink.size()) {
        engine().log().Error("No store link for recommendation slot " + std::to_string(i));
        return;
    }
    Platform::UrlHandler::Of(engine()).OpenURL(downloadLink[static_cast<std::size_t>(i)]);
}

}  // namespace Kelvo::Framework::Managers
