#pragma once

namespace Kelvo::Framework::UI {
class RegisterPanel;
class TermsAndPrivacyPanel;
}  // namespace Kelvo::Framework::UI

namespace PimAppContent {

// Fills the registration panel of the first scene: the user name and the age, the
// password twice, the security question, its answer, the privacy toggle with the control
// that opens the terms panel (whose content and pages it is given), Back and Register.
Kelvo::Framework::UI::RegisterPanel& BuildRegisterPanel(Kelvo::Framework::UI::RegisterPanel& panel,
                                                        const Kelvo::Framework::UI::TermsAndPrivacyPanel& terms);

}  // namespace PimAppContent
