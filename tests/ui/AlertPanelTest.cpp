/*
 * Checks an AlertPanel on a stepped engine: which look is visible, which sound plays and whether
 * the buttons beside it get clicks. The fixture builds two sibling boxes, each with a button that
 * appends its name to `clicks`, and a panel under the same root. Tests pass time with Frames() and
 * compare the names from VisibleGroups(), Playing() and `clicks`.
 */
#include "Sounds.h"
#include "support/UiFixture.h"

#include "platform/toolkit/Button.h"
#include "platform/toolkit/InteractionGroup.h"
#include "ui/AlertPanel.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;
using Kelvo::Framework::UI::AlertPanel;
using Kelvo::Framework::UI::EAlertType;
using ::testing::ElementsAre;

class Alerts : public Testing::UiFixture {
protected:
    GameObject& root = Box("root", {640, 360}, {1280, 720});
    GameObject& loginObject = Box("login", {640, 360}, {600, 400}, &root);
    // Positions count from the parent's lower-left corner. The login box starts at (640 - 300, 360
    // - 200) = (340, 160), so this button's centre lies at (640, 260) on the canvas, and the other
    // button's at the same spot.
    GameObject& loginButton = Box("login button", {300, 100}, {200, 60}, &loginObject);
    GameObject& otherObject = Box("other", {640, 360}, {600, 400}, &root);
    GameObject& otherButton = Box("other button", {300, 100}, {200, 60}, &otherObject);
    AlertPanel& alert = MakeAlert();
    std::vector<std::string> clicks;
    Connection a = loginButton.AddComponent<Button>().onClick.Connect([this] { clicks.push_back("login"); });
    Connection b = otherButton.AddComponent<Button>().onClick.Connect([this] { clicks.push_back("other"); });

    AlertPanel& MakeAlert() {
        auto scope = engine.Construct();
        loginObject.AddComponent<InteractionGroup>();
        otherObject.AddComponent<InteractionGroup>();
        otherObject.SetActive(false);
        // A small popup beside the buttons, so that only the groups can keep them from input.
        auto& object = Box("alert", {100, 650}, {150, 100}, &root);
        auto& panel = object.AddComponent<AlertPanel>();
        panel.showAudioCLip = Testing::Tone("show");
        panel.hideAudioClip = Testing::Tone("hide");
        panel.panelAlert = engine.CreateObject("content", &object);
        // The order fixes the indices the tests use: 0 none, 1 progress, 2 success, 3 error, the
        // same in audioClips, groups and labels.
        for (const char* name : {"none", "progress", "success", "error"}) {
            panel.audioClips.push_back(Testing::Tone(name));
            auto& group = engine.CreateObject(std::string("group ") + name, &*panel.panelAlert);
            panel.groups.emplace_back(&group.AddComponent<LayoutElement>());
            panel.labels.emplace_back(&engine.CreateObject("label", &group).AddComponent<Text>());
        }
        panel.progressIcon = engine.CreateObject("icon", &*panel.panelAlert).AddComponent<LayoutElement>();
        panel.titlePR = engine.CreateObject("title", &root);
        return panel;
    }
    std::vector<std::string> VisibleGroups() const {
        std::vector<std::string> out;
        // activeSelf ignores the parents, so a group can be listed while the panel's content is
        // hidden.
        for (const auto& g : alert.groups)
            if (g->gameObject().activeSelf()) out.push_back(g->gameObject().name());
        return out;
    }
    std::string Playing() {
        auto& source = alert.cachedAudioSource();
        return source.IsPlaying() ? source.clip()->name() + (source.loop() ? " (loop)" : "") : "nothing";
    }
    // Hides the base's Frames(int, float): the argument is seconds here, so Frames(3) would run
    // three seconds, not three frames.
    void Frames(double seconds) { engine.RunFor(seconds, 0.02f); }
};

TEST_F(Alerts, SetMessageShowsOneLookAndPlaysOnlyWhenAsked) {
    Frames(0.1);
    alert.SetMessage("Wrong password", EAlertType::Error, false);
    EXPECT_THAT(VisibleGroups(), ElementsAre("group error"));
    EXPECT_EQ(alert.labels[3]->text, "Wrong password");
    EXPECT_EQ(Playing(), "nothing");
    alert.SetMessage("Wrong password", EAlertType::Error, true);
    EXPECT_EQ(Playing(), "error");
}

TEST_F(Alerts, ProgressLoopsUntilAResultIsSetWithSound) {
    Frames(0.1);
    alert.Show("Logging in...", EAlertType::Progress, 0.0f);
    EXPECT_EQ(Playing(), "progress (loop)");
    Frames(3.0);
    EXPECT_EQ(Playing(), "progress (loop)");
    alert.SetMessage("Welcome", EAlertType::Success, true);
    EXPECT_EQ(Playing(), "success");
    Frames(1.0);
    EXPECT_EQ(Playing(), "nothing");
}

TEST_F(Alerts, OpeningPlaysTheLooksSoundInsteadOfTheShowSound) {
    Frames(0.1);
    alert.Show("Done", EAlertType::Success, 0.3f);
    EXPECT_EQ(Playing(), "nothing");
    EXPECT_EQ(alert.labels[2]->text, "Done");
    // One 0.02 s frame beyond the 0.3 passed to Show: before that the text is set but no sound
    // plays.
    Frames(0.32);
    EXPECT_EQ(Playing(), "success");
    EXPECT_TRUE(alert.panelAlert->activeSelf());
    EXPECT_FALSE(alert.titlePR->activeSelf());
}

TEST_F(Alerts, WhileOpenNoGroupUnderItsParentTakesInputInactiveOnesIncluded) {
    Frames(0.1);
    alert.Show("Logging in...", EAlertType::Progress, 0.0f);
    Frames(0.6);
    Click(loginButton);
    // This group was inactive at Show() and becomes active with the panel open; it must be blocked
    // all the same.
    otherObject.SetActive(true);
    Click(otherButton);
    EXPECT_TRUE(clicks.empty());

    // Both buttons share one position, so the other box has to be inactive for the next click to
    // reach login. It also makes Hide() deal with an inactive group.
    otherObject.SetActive(false);
    alert.Hide();
    Frames(0.6);
    EXPECT_FALSE(alert.gameObject().activeSelf());
    EXPECT_FALSE(alert.panelAlert->activeSelf());
    Click(loginButton);
    otherObject.SetActive(true);
    Click(otherButton);
    EXPECT_THAT(clicks, ElementsAre("login", "other"));
}

TEST_F(Alerts, TheProgressIconTurnsAHundredDegreesASecond) {
    Frames(0.1);
    alert.Show("...", EAlertType::Success, 0.0f);
    Frames(1.0);
    // A 0.02 s frame turns the icon 2 degrees, so 2.1 allows for one frame more or less.
    EXPECT_NEAR(alert.progressIcon->transform().localEulerAngles.z, 100.0f, 2.1f);
}
