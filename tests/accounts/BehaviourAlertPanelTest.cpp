/*
 * Checks the rules by which BehaviourAlertPanel hides the controls of panels lying under another
 * one and brings them back. Each call of Frame sets which panels are up and takes one engine step,
 * and the assertions then read the controls' own active flags. Those flags carry over from frame
 * to frame, so most tests are short sequences in which an earlier frame hides what a later one
 * should restore.
 */
#include "accounts/BehaviourAlertPanel.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using Kelvo::Framework::UI::BehaviourAlertPanel;
using Platform::GameObject;

// The panels as plain objects with their controls; one frame per rule.
class AlertCover : public Testing::EngineFixture {
protected:
    // Members are initialized in the order of declaration, so the panels must stand above the
    // control lists that are created inside them.
    GameObject& alert = engine.CreateObject("Alert");
    GameObject& login = engine.CreateObject("Login");
    GameObject& recovery = engine.CreateObject("Recovery");
    GameObject& method1 = engine.CreateObject("Method1");
    GameObject& newPassword = engine.CreateObject("NewPassword");
    // The position of a name in its list matters: the constructor hands the entries to the cover's
    // fields by index, so loginControls[2] is the login button.
    std::vector<GameObject*> loginControls = Controls(login, {"User", "Password", "Login"});
    std::vector<GameObject*> recoveryControls = Controls(recovery, {"Title", "Close", "User", "Find"});
    std::vector<GameObject*> method1Controls = Controls(method1, {"Title", "Question", "Answer", "Continue"});
    BehaviourAlertPanel& cover = engine.CreateObject("Cover").AddComponent<BehaviourAlertPanel>();

    AlertCover() {
        cover.alertPanel = alert;
        cover.loginPanel = login;
        cover.userNameLogin = loginControls[0];
        cover.passwordLogin = loginControls[1];
        cover.loginButton = loginControls[2];
        cover.passwordResetPanel = recovery;
        cover.titlePR = recoveryControls[0];
        cover.closePR = recoveryControls[1];
        cover.userNamePR = recoveryControls[2];
        cover.continuePR = recoveryControls[3];
        cover.PM1 = method1;
        cover.titlePM1 = method1Controls[0];
        cover.questionDropdownPM1 = method1Controls[1];
        cover.answerDropdownPM1 = method1Controls[2];
        cover.continuePM1 = method1Controls[3];
        // This panel has no controls of its own here; what counts is that its being open covers
        // the recovery.
        cover.PNewPassword = newPassword;
    }
    // Runs from member initializers, before the constructor's body. That works because it uses
    // only `engine`, which the base class has already constructed.
    std::vector<GameObject*> Controls(GameObject& panel, std::initializer_list<const char*> names) {
        std::vector<GameObject*> out;
        for (const char* name : names) out.push_back(&engine.CreateObject(name, &panel));
        return out;
    }
    // Looks at each control's own flag, not at whether its parents are active. Controls in a
    // closed panel can therefore still count as shown, which the last test relies on.
    static bool AllShown(const std::vector<GameObject*>& controls, bool shown) {
        for (const auto* c : controls)
            if (c->activeSelf() != shown) return false;
        return true;
    }
    // Which panels are up, one frame.
    void Frame(bool alertUp, bool loginUp, bool recoveryUp, bool method1Up, bool newPasswordUp) {
        // All five flags are set before the single step, so the cover sees the complete
        // combination in one update and no state in between.
        alert.SetActive(alertUp);
        login.SetActive(loginUp);
        recovery.SetActive(recoveryUp);
        method1.SetActive(method1Up);
        newPassword.SetActive(newPasswordUp);
        engine.Step(0.02f);
    }
};

TEST_F(AlertCover, TheAlertHidesTheControlsOfTheOpenPanelsBeneathIt) {
    Frame(true, true, true, true, false);
    EXPECT_TRUE(AllShown(loginControls, false));
    EXPECT_TRUE(AllShown(recoveryControls, false));
    EXPECT_TRUE(AllShown(method1Controls, false));
}

TEST_F(AlertCover, TheFrameAfterTheAlertTheControlsComeBack) {
    // Controls start out shown, so the first frame has to hide them for the second to prove that
    // they come back.
    Frame(true, true, true, false, false);
    Frame(false, true, true, false, false);
    EXPECT_TRUE(AllShown(loginControls, true));
    EXPECT_TRUE(AllShown(recoveryControls, true));
}

// The alert first hides both sets of controls. Once it is gone, method 1 gets its own back while
// the recovery's stay hidden; the new password panel then keeps them hidden, and they return in
// the last frame, when the recovery is the only panel open.
TEST_F(AlertCover, ThePanelAboveTheRecoveryKeepsItsControlsHidden) {
    Frame(true, false, true, true, false);
    Frame(false, false, true, true, false);  // method 1 over the recovery
    EXPECT_TRUE(AllShown(method1Controls, true));
    EXPECT_TRUE(AllShown(recoveryControls, false));
    Frame(false, false, true, false, true);  // the new password over it: the later rule wins
    EXPECT_TRUE(AllShown(recoveryControls, false));
    Frame(false, false, true, false, false);
    EXPECT_TRUE(AllShown(recoveryControls, true));
}

TEST_F(AlertCover, AClosedPanelsControlsAreLeftAlone) {
    Frame(true, false, false, false, false);
    EXPECT_TRUE(AllShown(loginControls, true));
    EXPECT_TRUE(AllShown(recoveryControls, true));
    EXPECT_TRUE(AllShown(method1Controls, true));
}
