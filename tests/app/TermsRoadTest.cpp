// The terms and privacy panel as a user reaches and reads it, from the registration
// panel: online against the reference service, then with the service down from the last
// good copy, then on a first start with the service down.
#include "AccountRoadFixture.h"
#include "GateKeys.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "platform/toolkit/Text.h"
#include "ui/PimAppUI.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Walks from the login panel to the terms and back by tapping what a user would tap, then compares
// the texts with those the test expects. The runs share what is stored only if they are started on
// the same device directory.
class TermsRoad : public AccountRoadFixture {
protected:
    // Ends in a slash so that names can be appended: Page("Terms") asks Path for
    // "TermsAndPrivacyPanel/PanelTP/Terms Page".
    static constexpr const char* PANEL = "TermsAndPrivacyPanel/PanelTP/";

    static const Kelvo::Framework::UI::TermsAndPrivacyPanel& Panel() {
        return *Kelvo::Framework::UI::PimAppUI::Instance()->privacyPolicyPanel;
    }
    static std::string Page(const std::string& name) { return Path(std::string(PANEL) + name + " Page"); }

    // The full documents leave the app: a grown-up answers the gate.
    static void PassParentalGate(PanelDriver& user) {
        user.Wait(Testing::GateKeys::OPENING);
        // The right keys are asked for after the wait, when the gate is open and its question is
        // set.
        for (const auto& key : Testing::GateKeys::RightAnswer()) EXPECT_TRUE(user.Tap(key));
        user.Wait(Testing::GateKeys::OPENING);
    }

    // From the login panel through the registration to the terms, both pages with their
    // full documents, and back to the registration.
    static void ReadBothPages(Run& run, const std::string& terms, const std::string& privacy) {
        // An ASSERT here ends this helper but not the calling test, whose later checks still run.
        auto& user = run.user;
        ASSERT_TRUE(AtTheLoginPanel(run));
        ASSERT_TRUE(user.Tap(Path("LoginPanel/PanelLogin/RegisterButton")));
        ASSERT_TRUE(Opened(run, "RegisterPanel/PanelRegister"));
        ASSERT_TRUE(user.Tap(Path("RegisterPanel/PanelRegister/Read Privacy Policy")));
        ASSERT_TRUE(Opened(run, "TermsAndPrivacyPanel/PanelTP"));
        EXPECT_TRUE(user.Shown(Page("Terms")));
        EXPECT_FALSE(user.Shown(Page("Privacy")));
        // Compared whole, so a cached run must show exactly what the online run showed, and an
        // empty text must stay empty.
        EXPECT_EQ(Panel().termsText->text, terms);
        EXPECT_TRUE(user.Tap(Page("Terms") + "/Full Document Button"));
        PassParentalGate(user);
        EXPECT_TRUE(user.Tap(Path(std::string(PANEL) + "Privacy Tab")));
        EXPECT_TRUE(user.Shown(Page("Privacy")));
        EXPECT_FALSE(user.Shown(Page("Terms")));
        EXPECT_EQ(Panel().privacyText->text, privacy);
        EXPECT_TRUE(user.Tap(Page("Privacy") + "/Full Document Button"));
        PassParentalGate(user);
        EXPECT_TRUE(user.Tap(Path(std::string(PANEL) + "Terms Tab")));
        EXPECT_TRUE(user.Shown(Page("Terms")));
        // Exactly two links in this order: switching tabs opens nothing, and each button leads to
        // its own document.
        EXPECT_THAT(run.browser.opened(),
                    ElementsAre("https://kelvo.example/pimapp/terms", "https://kelvo.example/pimapp/privacy"));
        EXPECT_TRUE(user.Tap(Path(std::string(PANEL) + "Close Button")));
        EXPECT_TRUE(Opened(run, "RegisterPanel/PanelRegister"));
        EXPECT_FALSE(user.Shown(Path("TermsAndPrivacyPanel")));
        EXPECT_THAT(Errors(run), IsEmpty());
    }
};

TEST_F(TermsRoad, OnlineThenFromTheLastGoodCopyWithTheServiceDown) {
    Testing::TempDir device;
    std::string terms;
    std::string privacy;
    {
        // The inner block ends the online run before the second one starts on the same directory,
        // so the texts can reach the second run only through what was stored there.
        auto run = Start(device, true);
        ASSERT_TRUE(AtTheLoginPanel(*run));
        terms = Panel().termsText->text;
        privacy = Panel().privacyText->text;
        EXPECT_THAT(terms, HasSubstr("Condiciones de uso"));
        EXPECT_THAT(privacy, HasSubstr("Aviso de privacidad"));
        ReadBothPages(*run, terms, privacy);
    }
    auto run = Start(device, false);
    ReadBothPages(*run, terms, privacy);
    EXPECT_TRUE(run->log.Contains("Using cached version for Terms."));
}

TEST_F(TermsRoad, AFirstStartWithTheServiceDownShowsEmptyPagesThatStillWork) {
    Testing::TempDir device;
    auto run = Start(device, false);
    // With neither service nor copy the texts are empty, yet the tabs, the document buttons and
    // the close button must all work.
    ReadBothPages(*run, "", "");
    EXPECT_TRUE(run->log.Contains("Using a clear version for Privacy Policy."));
}

TEST_F(TermsRoad, ADeviceInEnglishOrFrenchReadsThoseTexts) {
    for (const auto& [language, word] : {std::pair{Platform::SystemLanguage::English, "Terms of use"},
                                         std::pair{Platform::SystemLanguage::French, "Conditions d'utilisation"}}) {
        // A fresh directory for each language, so nothing stored by the English run can serve the
        // French one.
        Testing::TempDir device;
        auto run = Start(device, true, language);
        ASSERT_TRUE(AtTheLoginPanel(*run));
        EXPECT_THAT(Panel().termsText->text, HasSubstr(word));
    }
}
