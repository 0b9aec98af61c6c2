/*
 * Checks the panel that shows the terms and the privacy notice, from the service's reply to the
 * text on the label, and the measuring of label heights. The fixture builds a small scene by hand,
 * and the local test server plays the service. A test sets its replies first, then calls Build(),
 * then Settle() to let the downloads finish, and reads the labels, the scrollbar, the cache or the
 * opened links. Tests of the buttons alone leave out the replies.
 */
#include "CatalogFixture.h"
#include "catalog/LabelFit.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/input/UrlHandler.h"
#include "platform/text/Utf8.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollRect.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

using namespace Platform;
using namespace Platform::Toolkit;
using Kelvo::Framework::UI::LabelFit;
using Kelvo::Framework::UI::PanelBase;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::TermsAndPrivacyPanel;
using ::testing::ElementsAre;

namespace {

// The key without a suffix holds the base text, which is shown for Spanish and for languages that
// have no key of their own.
constexpr const char* TERMS_BODY =
    R"({"s":400,"m":"MSG_400","terms":"Condiciones","terms_en":"Terms of use","terms_fr":"Conditions d'utilisation"})";
constexpr const char* PRIVACY_BODY =
    R"({"s":400,"m":"MSG_400","privacy":"Aviso","privacy_en":"Privacy notice","privacy_fr":"Avis de confidentialité"})";

}  // namespace

// The panel as a scene sets it up: two pages, each a scroll area over its label with the
// scrollbar beside it, under a UI root that also holds a registration panel.
class TermsPanel : public CatalogFixture {
protected:
    TermsAndPrivacyPanel* panel = nullptr;
    PanelBase* registerPanel = nullptr;
    GameObject* termsPage = nullptr;
    GameObject* privacyPage = nullptr;
    // The engine belongs to the base class, so it exists by the time this member is set up.
    NullUrlOpener& browser = UrlHandler::Of(engine).SetOpener(std::make_unique<NullUrlOpener>(engine.log()));

    // Creates the objects and sets the panel's references inside a single Construct() scope that
    // lasts until the end of the method. Replies have to be set before this, because the panel
    // asks for its texts when the scene loads.
    void Build() {
        auto scope = engine.Construct();
        auto& root = engine.CreateObject("PimAppUI");
        root.AddComponent<Canvas>();
        auto& ui = root.AddComponent<PimAppUI>();
        auto& object = engine.CreateObject("TermsAndPrivacyPanel", &root);
        object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {800, 500});
        panel = &object.AddComponent<TermsAndPrivacyPanel>();
        auto& content = engine.CreateObject("PanelTP", &object);
        content.AddComponent<RectTransform>().Stretch();
        panel->panelTP = content;
        termsPage = &Page(content, "Terms", panel->termsText, panel->termsVerticalScrollbar);
        privacyPage = &Page(content, "Privacy", panel->privacyText, panel->privacyVerticalScrollbar);
        panel->termsConditions = "https://pimapp.example/terms";
        panel->noticePrivacy = "https://pimapp.example/privacy";
        ui.privacyPolicyPanel = panel;
        ui.registerPanel = &engine.CreateObject("RegisterPanel", &root).AddComponent<PanelBase>();
        registerPanel = ui.registerPanel.Get();
    }
    // Builds one page and hands its label and scrollbar back through the two references, so both
    // pages are wired alike.
    GameObject& Page(GameObject& parent, const std::string& name, Ref<Text>& label, Ref<Scrollbar>& bar) {
        auto& page = engine.CreateObject(name + " Page", &parent);
        page.AddComponent<RectTransform>().Stretch();
        auto& view = engine.CreateObject("View", &page);
        // Leaves 20 units free on the right. The scrollbar's track is 20 wide with its middle 10
        // in from the edge, so it fills just that strip.
        view.AddComponent<RectTransform>().Stretch({0, 0}, {-20, 0});
        auto& scroll = view.AddComponent<ScrollRect>();
        auto& text = engine.CreateObject("Text", &view);
        auto& rect = text.AddComponent<RectTransform>();
        // Both anchors lie on the top edge and span the width. With zero offsets the label starts
        // without any height and has to be given one to fit its text.
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.offsetMin = rect.offsetMax = {0, 0};
        label = text.AddComponent<Text>();
        auto& track = engine.CreateObject("Scrollbar", &page);
        track.AddComponent<RectTransform>().Place({1.0f, 0.5f}, {-10, 0}, {20, 500});
        bar = track.AddComponent<Scrollbar>();
        scroll.content = rect;
        scroll.verticalScrollbar = bar;
        return page;
    }
    void Serve() {
        service.Answer("GET", TERMS, {200, TERMS_BODY});
        service.Answer("GET", PRIVACY, {200, PRIVACY_BODY});
    }
    // Lists the targets in the order they reached the server. The two downloads run side by side,
    // so tests should not count on which comes first.
    std::vector<std::string> TargetsRequested() const {
        std::vector<std::string> out;
        for (const auto& r : service.Requests()) out.push_back(r.target);
        return out;
    }
};

TEST_F(TermsPanel, AsksForBothTextsWhenTheSceneLoadsAndAgainOnEachOpening) {
    Serve();
    Build();
    Settle();
    EXPECT_EQ(panel->termsText->text, "Condiciones");
    EXPECT_EQ(panel->privacyText->text, "Aviso");
    // Has to hold before the panel is shown; otherwise the four requests at the end would not tell
    // loading from opening.
    ASSERT_EQ(service.RequestCount(), 2u);
    panel->Show(0.0f);
    // Settle() returns as soon as no task is running, so one frame goes first to let the opening
    // begin its work.
    engine.Step(0.02f);
    Settle();
    EXPECT_THAT(TargetsRequested(), ::testing::UnorderedElementsAre(PRIVACY, TERMS, PRIVACY, TERMS));
}

TEST_F(TermsPanel, TheDevicesLanguagePicksTheText) {
    const std::pair<SystemLanguage, std::pair<const char*, const char*>> cases[] = {
        {SystemLanguage::English, {"Terms of use", "Privacy notice"}},
        {SystemLanguage::French, {"Conditions d'utilisation", "Avis de confidentialité"}},
        {SystemLanguage::German, {"Condiciones", "Aviso"}},
        {SystemLanguage::Ukrainian, {"Condiciones", "Aviso"}},  // the base text: the service has no other
        {SystemLanguage::Spanish, {"Condiciones", "Aviso"}},
        {SystemLanguage::Unknown, {"Condiciones", "Aviso"}},
    };
    Serve();
    Build();
    Settle();
    // The same panel goes through the languages in turn, so each opening must pick the text anew:
    // German comes after French and has to bring the base text back.
    for (const auto& [language, texts] : cases) {
        engine.system().systemLanguage = language;
        panel->Show(0.0f);
        engine.Step(0.02f);
        Settle();
        EXPECT_EQ(panel->termsText->text, texts.first);
        EXPECT_EQ(panel->privacyText->text, texts.second);
    }
}

TEST_F(TermsPanel, AReplyPutsAScrolledPageBackToItsBeginning) {
    const std::string longText = "Una frase bastante larga para llenar varias líneas del aviso. ";
    std::string body = R"({"s":400,"terms":")";
    // 200 sentences make a text well beyond the page, which is 500 units high.
    for (int i = 0; i < 200; ++i) body += longText;
    body += "\"}";
    service.Answer("GET", TERMS, {200, body});
    Build();
    Settle();
    engine.Step(0.02f);
    // The two anchors share the same height on the page, so the difference of the offsets is the
    // label's full height.
    const float height = panel->termsText->gameObject().GetComponent<RectTransform>()->offsetMax.y -
                         panel->termsText->gameObject().GetComponent<RectTransform>()->offsetMin.y;
    EXPECT_GT(height, 500.0f);  // taller than the page: there is something to scroll
    // A value of 1 is the top of the page, so 0.2 is far down in the text.
    panel->termsVerticalScrollbar->SetValue(0.2f);
    // Calls the handler directly with an empty record, so the effect can be checked at once
    // without another request.
    panel->GetTermsHandler({});
    EXPECT_EQ(panel->termsVerticalScrollbar->value(), 1.0f);
    EXPECT_EQ(panel->termsText->text, "");  // an empty record empties the label
}

TEST_F(TermsPanel, ThePageControlsShowOnePageAndHideTheOther) {
    Build();
    panel->ShowPanelTerms();
    // Each page is shown after the other has been, so both switches must also hide what was open.
    panel->ShowPanelNotice();
    EXPECT_TRUE(privacyPage->activeSelf());
    EXPECT_FALSE(termsPage->activeSelf());
    panel->ShowPanelTerms();
    EXPECT_TRUE(termsPage->activeSelf());
    EXPECT_FALSE(privacyPage->activeSelf());
}

TEST_F(TermsPanel, CloseHidesItAndOpensTheRegistrationHalfASecondLater) {
    Build();
    engine.Step(0.02f);
    panel->Show(0.0f);
    // One second of frames, enough for the panel to be fully open before it is closed.
    Frames(10, 0.1f);
    ASSERT_FALSE(registerPanel->gameObject().activeSelf());
    panel->Close();
    EXPECT_FALSE(panel->panelTP->activeSelf());
    // 0.45 seconds is just short of the half second. The two frames of 0.05 that follow bring it
    // to 0.55, when the registration panel must have begun to grow.
    engine.Step(0.45f);
    EXPECT_EQ(registerPanel->transform().localScale.x, 0.0f);  // waiting out its delay
    Frames(2, 0.05f);
    EXPECT_GT(registerPanel->transform().localScale.x, 0.0f);
    Frames(10, 0.1f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(registerPanel->gameObject().activeSelf());
}

TEST_F(TermsPanel, TheFullDocumentsOpenInTheBrowser) {
    Build();
    panel->ShowTermsConditions();
    panel->ShowNoticePrivacy();
    // ElementsAre checks the order too: the terms first, then the notice, and nothing else opened.
    EXPECT_THAT(browser.opened(), ElementsAre("https://pimapp.example/terms", "https://pimapp.example/privacy"));
}

TEST_F(TermsPanel, AReplyAfterThePanelIsGoneIsDropped) {
    service.Answer("GET", TERMS, Testing::Reply::Held(TERMS_BODY));
    Build();
    // Both requests must have reached the server before the panel goes, or there would be no reply
    // on its way to test.
    ASSERT_TRUE(StepUntil([&] { return service.RequestCount() == 2; }));
    engine.Destroy(panel->gameObject());
    engine.Step(0.02f);
    // Only now does the held reply go out, with the panel already destroyed. The download still
    // finishes and stores the text in the cache; just the label is gone.
    service.Release();
    Settle();
    EXPECT_EQ(PimCache::GetString("Terms", ""), TERMS_BODY);
}

TEST(LabelFitTest, ParagraphsAndWrappedLinesEachTakeALine) {
    Text label;
    label.fontSize = 20;
    const float line = LabelFit::LINE_EM * 20;
    const float word = LabelFit::WidthOf("aaaa", 20);
    EXPECT_FLOAT_EQ(word, 4 * LabelFit::NARROW_EM * 20);
    // One character of each other width class. The ñ is two bytes in UTF-8 but counts as one
    // character.
    EXPECT_FLOAT_EQ(LabelFit::WidthOf("ñW ", 20), (LabelFit::OTHER_EM + LabelFit::WIDE_EM + LabelFit::SPACE_EM) * 20);
    label.text = "";
    EXPECT_EQ(LabelFit::HeightOf(label, 400), 0.0f);
    label.text = "one line";
    EXPECT_FLOAT_EQ(LabelFit::HeightOf(label, 400), line);
    // The empty paragraph between the two line breaks takes a line as well, which makes three.
    label.text = "first\n\nthird";
    EXPECT_FLOAT_EQ(LabelFit::HeightOf(label, 400), 3 * line);
    // Room for two words, the space between them and 1 unit to spare, so three plain words wrap
    // into two lines.
    const float twoWords = 2 * word + LabelFit::WidthOf(" ", 20) + 1;
    label.text = "aaaa bbbb cccc";
    EXPECT_FLOAT_EQ(LabelFit::HeightOf(label, twoWords), 2 * line);
    // The wider bold letters no longer leave room for two words on a line, so each word gets its
    // own. The tags themselves must not add to the width.
    label.text = "<b>aaaa bbbb</b> cccc";  // bold counts wider
    EXPECT_FLOAT_EQ(LabelFit::HeightOf(label, twoWords), 3 * line);
}

TEST_F(TermsPanel, AHugeTextShowsItsBeginningAndTheRestIsLeftToTheFullDocument) {
    std::string text;
    while (text.size() < 4u * 1024 * 1024) text += "Cláusula larga ";
    service.Answer("GET", TERMS, {200, R"({"s":400,"terms":")" + text + "\"}"});
    Build();
    Settle();
    const std::string& shown = panel->termsText->text;
    // The limit counts characters, not bytes, and the ellipsis adds one: 100000 + 1. The phrase is
    // 15 characters in 16 bytes, so the two counts differ widely.
    EXPECT_EQ(Utf8Length(shown), TermsAndPrivacyPanel::MAX_SHOWN_CHARACTERS + 1);
    EXPECT_EQ(shown.substr(0, 100), text.substr(0, 100));
    // The ellipsis is a single character of three bytes in UTF-8.
    EXPECT_EQ(shown.substr(shown.size() - 3), "…");
    EXPECT_TRUE(log.Contains("A catalog text of " + std::to_string(Utf8Length(text)) +
                             " characters shows only its first 100000"));
    // The 20 is the JSON around the text: 18 characters before it and 2 after.
    EXPECT_EQ(PimCache::GetString("Terms", "").size(), text.size() + 20);  // the copy is whole
}
