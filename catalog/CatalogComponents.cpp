/*
 * Ties the text names of one panel's fields and operations to the C++ members behind them, in a
 * registry the caller owns.
 */
#include "catalog/CatalogComponents.h"

#include "catalog/TermsAndPrivacyPanel.h"
#include "ui/PanelRegistration.h"

namespace Kelvo::Framework::UI {

// The entries are pointers to members, which belong to the class and not to an object, so naming
// them here needs no panel to exist yet.
void RegisterCatalogComponents(Platform::Prefab::ComponentRegistry& registry) {
    // The strings are separate from the C++ identifiers: renaming a member leaves its string as it
    // was, while changing a string breaks the scene files that still use the old one.
    AddPanel<TermsAndPrivacyPanel>(registry, "TermsAndPrivacyPanel")
        .Field("termsText", &TermsAndPrivacyPanel::termsText)
        .Field("termsVerticalScrollbar", &TermsAndPrivacyPanel::termsVerticalScrollbar)
        .Field("privacyText", &TermsAndPrivacyPanel::privacyText)
        .Field("privacyVerticalScrollbar", &TermsAndPrivacyPanel::privacyVerticalScrollbar)
        .Field("panelTP", &TermsAndPrivacyPanel::panelTP)
        .Field("noticePrivacy", &TermsAndPrivacyPanel::noticePrivacy)
        .Field("termsConditions", &TermsAndPrivacyPanel::termsConditions)
        .Operation("Close", &TermsAndPrivacyPanel::Close)
        .Operation("ShowPanelNotice", &TermsAndPrivacyPanel::ShowPanelNotice)
        .Operation("ShowPanelTerms", &TermsAndPrivacyPanel::ShowPanelTerms)
        .Operation("ShowNoticePrivacy", &TermsAndPrivacyPanel::ShowNoticePrivacy)
        .Operation("ShowTermsConditions", &TermsAndPrivacyPanel::ShowTermsConditions);
}

}  // namespace Kelvo::Framework::UI
