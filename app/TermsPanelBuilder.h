#pragma once

namespace Kelvo::Framework::UI {
class TermsAndPrivacyPanel;
}

namespace PimAppContent {

// Fills the terms and privacy panel of the first scene: a tab per page, each page a
// scrolled text with its full-document button, and the close button. The terms page is
// the one shown first.
Kelvo::Framework::UI::TermsAndPrivacyPanel& BuildTermsAndPrivacyPanel(
    Kelvo::Framework::UI::TermsAndPrivacyPanel& panel);

}  // namespace PimAppContent
