/*
 * Fills the two text pages from the app manager's catalog and switches between them. Creation and
 * every show request both texts; each reply goes through its handler, which picks the language,
 * cuts an overlong text, fits the label's height and scrolls to the start. Replies may come in
 * either order, since each touches only its own label and scrollbar.
 */
#include "catalog/TermsAndPrivacyPanel.h"

#include "catalog/LabelFit.h"
#include "core/PimApp.h"
#include "platform/input/UrlHandler.h"
#include "platform/text/Utf8.h"
#include "ui/PimAppUI.h"

namespace Kelvo::Framework::UI {

using Managers::PimApp;

namespace {

constexpr float REGISTER_PANEL_DELAY = 0.5f;

void SetPageActive(const Platform::Ref<Platform::Toolkit::Scrollbar>& bar, bool active) {
    if (!bar) return;
    if (auto* page = bar->gameObject().parent()) page->SetActive(active);
}

// The start of a page is at value 1, not 0.
void ToBeginning(const Platform::Ref<Platform::Toolkit::Scrollbar>& bar) {
    if (bar) bar->SetValue(1.0f);
}

}  // namespace

void TermsAndPrivacyPanel::OnCreated() { RequestTexts(); }

void TermsAndPrivacyPanel::OnShow() {
    ToBeginning(privacyVerticalScrollbar);
    ToBeginning(termsVerticalScrollbar);
    RequestTexts();
}

// Without an app manager, as while the app quits, nothing is requested and the labels keep their
// text.
void TermsAndPrivacyPanel::RequestTexts() {
    auto* app = PimApp::Instance();
    if (app == nullptr) return;
    // The downloads run on the app manager and may outlive this panel.
    const Platform::Ref<TermsAndPrivacyPanel> self(this);
    app->GetPrivacyPolicy([self](const Web::PrivacyData& data) {
        if (auto* panel = self.Get()) panel->GetPrivacyPolicyHandler(data);
    });
    app->GetTerms([self](const Web::TermsData& data) {
        if (auto* panel = self.Get()) panel->GetTermsHandler(data);
    });
}

// The registration panel comes back only if the UI object and its panel exist; otherwise this just
// hides.
void TermsAndPrivacyPanel::Close() {
    Hide();
    if (panelTP) panelTP->SetActive(false);
    if (auto* ui = PimAppUI::Instance(); ui != nullptr && ui->registerPanel)
        ui->registerPanel->Show(REGISTER_PANEL_DELAY);
}

void TermsAndPrivacyPanel::ShowPanelNotice() {
    SetPageActive(privacyVerticalScrollbar, true);
    SetPageActive(termsVerticalScrollbar, false);
}

void TermsAndPrivacyPanel::ShowPanelTerms() {
    SetPageActive(termsVerticalScrollbar, true);
    SetPageActive(privacyVerticalScrollbar, false);
}

void TermsAndPrivacyPanel::ShowNoticePrivacy() { Platform::UrlHandler::Of(engine()).OpenURL(noticePrivacy); }

void TermsAndPrivacyPanel::ShowTermsConditions() { Platform::UrlHandler::Of(engine()).OpenURL(termsConditions); }

// The scrollbar is reset after the text is in place, so a reply that arrives while someone is
// reading takes the page back to its start.
void TermsAndPrivacyPanel::GetPrivacyPolicyHandler(const Web::PrivacyData& privacyData) {
    ChangeLanguagePrivacy(privacyData);
    ToBeginning(privacyVerticalScrollbar);
}

void TermsAndPrivacyPanel::GetTermsHandler(const Web::TermsData& termsData) {
    ChangeLanguageTerms(termsData);
    ToBeginning(termsVerticalScrollbar);
}

void TermsAndPrivacyPanel::ChangeLanguagePrivacy(const Web::PrivacyData& privacyData) {
    ShowText(privacyText.Get(), privacyData.privacy, privacyData.privacy_en, privacyData.privacy_fr);
}

void TermsAndPrivacyPanel::ChangeLanguageTerms(const Web::TermsData& termsData) {
    ShowText(termsText.Get(), termsData.terms, termsData.terms_en, termsData.terms_fr);
}

// An empty text is shown as it is, which gives the label a height of 0.
void TermsAndPrivacyPanel::ShowText(Platform::Toolkit::Text* label, const std::string& base, const std::string& en,
                                    const std::string& fr) {
    if (label == nullptr) return;
    // The device's own language, not the one the panels' sheets are shown in.
    const std::string* text = &base;
    switch (engine().system().systemLanguage) {
        case Platform::SystemLanguage::English: text = &en; break;
        case Platform::SystemLanguage::French: text = &fr; break;
        default: break;
    }
    // The limit counts characters, not bytes, so accented text is not cut early. Exactly 100000
    // characters are shown whole; 100001 become the first 100000 and an ellipsis.
    const std::size_t length = Platform::Utf8Length(*text);
    if (length <= MAX_SHOWN_CHARACTERS) {
        label->text = *text;
    } else {
        label->text = std::string(Platform::Utf8Prefix(*text, MAX_SHOWN_CHARACTERS)) + "…";
        engine().log().Warning("A catalog text of " + std::to_string(length) + " characters shows only its first " +
                               std::to_string(MAX_SHOWN_CHARACTERS));
    }
    // Must follow the assignment above, because the height is worked out from the label's current
    // text.
    LabelFit::FitHeight(*label);
}

}  // namespace Kelvo::Framework::UI
