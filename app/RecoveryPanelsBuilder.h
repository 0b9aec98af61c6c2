#pragma once

namespace Kelvo::Framework::UI {
class PasswordResetMethod1Panel;
class PasswordResetMethod2Panel;
class PasswordResetNewPasswordPanel;
class PasswordResetPanel;
class PimAppUI;
}  // namespace Kelvo::Framework::UI

namespace PimAppContent {

// Fills the four panels of a password recovery in the first scene: the user name to find,
// the two question methods and the new password, and ties them to each other.
Kelvo::Framework::UI::PasswordResetPanel& BuildPasswordResetPanels(
    Kelvo::Framework::UI::PasswordResetPanel& recovery, Kelvo::Framework::UI::PasswordResetMethod1Panel& method1,
    Kelvo::Framework::UI::PasswordResetMethod2Panel& method2,
    Kelvo::Framework::UI::PasswordResetNewPasswordPanel& newPassword);

// Once the login and recovery panels and the alert popup exist: the recovery screen's
// controls the popup hides, and the behaviour that keeps the panels' controls away while
// it is up (on the UI root's object).
void CoverControlsUnderTheAlert(Kelvo::Framework::UI::PimAppUI& root);

}  // namespace PimAppContent
