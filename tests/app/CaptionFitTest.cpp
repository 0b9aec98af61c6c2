// Every caption of every panel and of the game, and every text the alert can show, in each
// language the app ships, laid out with the font the desktop draws with: each line must
// keep clear of its box's sides and stay inside its height.
#include "OfflineRoad.h"
#include "PanelDriver.h"
#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/PasswordResetMethod2Panel.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "app/FirstScene.h"
#include "app/GameScene.h"
#include "app/HeadlessPlayer.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "game/HelpButton.h"
#include "game/PickingManager.h"
#include "localization/KelvoLanguage.h"
#include "localization/LanguageFileReader.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/sdl/SdlFonts.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/TextLayout.h"
#include "platform/render/SceneDrawing.h"
#include "platform/widgets/WidgetLocalization.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/server/TestHttpServer.h"
#include "ui/AlertPanel.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <optional>

using namespace Platform;
using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::Localization::LanguageFileReader;
using Kelvo::Framework::Localization::LanguageSheet;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::ParentalGate;
using Kelvo::Framework::UI::PimAppUI;
using ::testing::IsEmpty;

namespace {

// Room a line keeps from the sides of what it is drawn on (a button's face, a panel, a
// field), in screen units; a line also stays inside its own box.
constexpr float SIDE_MARGIN = 12.0f;

// The upright box around a quad's four corners. It starts as a point at the first corner and grows
// to take in the others, so a turned or mirrored quad still gives a min below its max: corners
// (10, 0), (10, 10), (0, 10) and (0, 0) give 0, 0 to 10, 10.
Rect Bounds(const DrawQuad& quad) {
    Rect r{quad.corners[0], quad.corners[0]};
    for (const Vector2 c : quad.corners) {
        r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
        r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
    }
    return r;
}

// The texts of `list` that do not fit, each with where it overflows. What a text is drawn
// on is the last quad before it that holds its whole box (a badge over a corner has none).
// Texts cut to a scrolling area are its content, not captions, and scroll.
std::vector<std::string> Misfits(const DrawList& list, SdlFonts& fonts) {
    std::vector<std::string> out;
    bool clipped = false;
    std::vector<Rect> quads;
    for (const auto& command : list.commands) {
        // The list is read in drawing order, so the clip holds for what follows it: a DrawClip
        // with a rect starts a cut stretch and one without a rect ends it.
        if (const auto* clip = std::get_if<DrawClip>(&command)) clipped = clip->rect.has_value();
        // A fully transparent quad shows nothing, so it cannot be what a text is drawn on. Quads
        // inside a clip are still kept.
        if (const auto* quad = std::get_if<DrawQuad>(&command); quad != nullptr && quad->color.a > 0.0f)
            quads.push_back(Bounds(*quad));
        const auto* text = std::get_if<DrawText>(&command);
        if (text == nullptr || clipped) continue;
        // Measured at a whole pixel size, rounded to the nearest: a font size of 15 at a scale of
        // 1.5 is 22.5 and becomes 23.
        const int pixels = static_cast<int>(std::lround(static_cast<float>(text->fontSize) * text->scale));
        const Vector2 box = text->rect.size();
        const Rect& own = text->rect;
        std::optional<Rect> ground;
        // Searched from the newest quad back, stopping at the first that holds the box, since
        // later quads lie over earlier ones. The half unit on each side forgives rounding: a box
        // from 100 to 300 still counts as held by a quad from 100.4 to 299.6.
        for (auto q = quads.rbegin(); q != quads.rend() && !ground; ++q)
            if (q->min.x <= own.min.x + 0.5f && own.max.x <= q->max.x + 0.5f && q->min.y <= own.min.y + 0.5f &&
                own.max.y <= q->max.y + 0.5f)
                ground = *q;
        // Measured run by run, because bold and italic change how wide the same letters are.
        const auto measure = [&](const TextRun& run, std::string_view piece) {
            return fonts.Measure(piece, pixels, run.bold, run.italic);
        };
        const float line = fonts.LineHeight(pixels);
        for (const auto& piece : TextLayout::Lay(TextMarkup::Parse(text->text, text->color), measure, line, box,
                                                 text->alignment, text->wrap)) {
            // A piece's position counts from the corner of its text box, while the ground is in
            // screen units, so the box's own corner is added before the two are compared.
            const float left = text->rect.min.x + piece.at.x;
            const float right = left + piece.width;
            // Inside its own box a line may touch the edges, but no more. The height test adds a
            // full line to the piece's top, so the last line of a text that is too tall fails
            // here.
            bool fits = piece.at.x >= 0.0f && piece.at.x + piece.width <= box.x && piece.at.y >= 0.0f &&
                        piece.at.y + line <= box.y;
            // The margin is asked of the sides alone: on a ground from 100 to 300 a line has to
            // lie between 112 and 288. A text without a ground is held to its own box only.
            if (ground) fits = fits && left >= ground->min.x + SIDE_MARGIN && right <= ground->max.x - SIDE_MARGIN;
            if (!fits) {
                out.push_back("'" + piece.text + "' of '" + text->text + "' at " + std::to_string(piece.at.x) + ", " +
                              std::to_string(piece.at.y) + " width " + std::to_string(piece.width) + " in " +
                              std::to_string(box.x) + " x " + std::to_string(box.y) +
                              (ground ? " on " + std::to_string(ground->min.x) + " to " + std::to_string(ground->max.x)
                                      : std::string()));
                // One bad line is enough to name the text, so its further lines are not reported.
                break;
            }
        }
    }
    return out;
}

// A language as the device reports it, with the code that its sheet files start with.
struct Language {
    SystemLanguage device;
    const char* code;
};
// The codes also name the test instances, where letters, digits and underscores are what
// googletest allows.
const Language LANGUAGES[] = {{SystemLanguage::Spanish, "ES"},
                              {SystemLanguage::English, "EN"},
                              {SystemLanguage::French, "FR"},
                              {SystemLanguage::Portuguese, "PT_BR"},
                              {SystemLanguage::Ukrainian, "UK"}};

// One run of the app for each language. The members are built in the order they stand and each
// leans on earlier ones: the engine on the folder, the log and the fonts on the engine, the driver
// on the engine and its input. Moving one up would hand it something not yet made.
class CaptionFit : public ::testing::TestWithParam<Language> {
protected:
    // Made before the engine, so that it goes after it.
    Testing::TestHttpServer probe{Testing::TestHttpServer::Scheme::Http, 4};
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    Testing::LogCapture log{engine.log()};
    SdlFonts fonts{SdlFonts::DefaultPath(), engine.log()};

    NullInput& input = UseHeadlessDevices(engine);
    PanelDriver user{engine, input};

    // Both settings come before a scene is loaded, so the start-up already runs with them.
    CaptionFit() {
        AppTesting::TakeTheOfflineRoad();
        engine.system().systemLanguage = GetParam().device;
    }

    // The first scene after the splash, its start-up held at the first probe.
    void FirstScene() {
        // The probe's address has to be in the settings, and its held reply in place, before the
        // scene loads and starts asking. While the reply is held the start-up waits, so it brings
        // up no panel over those the tests show.
        auto settings = PimComunications::Settings();
        settings.probeUrl = probe.Origin() + "/";
        PimComunications::UseSettings(settings);
        probe.Answer("GET", "/", Testing::Reply::Held("ok"));
        engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
        engine.LoadScene(0);
        // Five seconds in steps of a sixtieth, 300 steps in all, to get past the splash.
        engine.RunFor(5.0, 1.0 / 60.0);
    }
    // What `show` puts on screen once its opening has ended.
    std::vector<std::string> MisfitsOf(const std::string& what, const std::function<void()>& show) {
        // Draws one frame, 36 steps after `show`, and checks that alone; nothing is judged while
        // the panel is still moving. Each misfit is marked with `what`, so that a failure names
        // its panel.
        show();
        engine.RunFor(0.6, 1.0 / 60.0);
        auto found = Misfits(DrawScene(engine), fonts);
        for (auto& line : found) line = what + ": " + line;
        return found;
    }
    // The texts of a sheet of this language.
    LanguageSheet Sheet(const std::string& title) {
        LanguageSheet sheet;
        // The Spanish login texts, for example, come from ES_LOGIN_PANEL.xml in the Languages
        // folder.
        const auto text =
            engine.resources().LoadText(std::string("Languages/") + GetParam().code + "_" + title, ".xml");
        EXPECT_TRUE(text.has_value()) << title;
        // ReadEntries gives back a value when it has something to complain of, so an empty result
        // is the good one. A missing sheet is read as empty text, which lets the test go on to its
        // other sheets after the failure above.
        EXPECT_FALSE(LanguageFileReader::ReadEntries(text.value_or(""), sheet).has_value()) << title;
        return sheet;
    }
};

// A recovery's data made by hand, so that both method panels can be filled while no service
// answers.
Kelvo::Framework::Web::RecoverProcessBeginData RecoveryStart() {
    using namespace Kelvo::Framework::Web;
    RecoverProcessBeginData record;
    record.s = 800;
    record.qs = std::vector<QuestionData>{{"1", "¿Cual es el nombre de tu mamá?", "1"},
                                          {"3", "¿Que nombre le pondrías a tu mascota?", "1"}};
    const std::vector<AnswerData> names{{"1", "Ana", "1"}, {"2", "Bigotes", "1"}};
    // The same two entries fill all the lists: what matters here is how the texts fit, not which
    // answer is right.
    record.n1 = record.n2 = names;
    record.a1 = record.a2 = record.a3 = names;
    return record;
}

}  // namespace

// Shows the panels one after another in a single run and gathers what does not fit, so that one
// failure lists the misfits of all of them.
TEST_P(CaptionFit, EveryPanelsCaptions) {
    ASSERT_TRUE(fonts.loaded());
    FirstScene();
    // Had the device's language not been taken up, the captions of another one would be measured
    // under this one's name.
    ASSERT_EQ(KelvoLanguage::CurrentLanguage(),
              Kelvo::Framework::Localization::KelvoLocalizationSettings::GetLanguageEnum(GetParam().code));
    auto& ui = *PimAppUI::Instance();
    auto& recovery = *ui.resetPasswordPanel;
    std::vector<std::string> found;
    // Shows a panel, lets `then` bring it to the state to be measured, gathers the misfits, and
    // hides it again. The wait after Hide lets it leave the screen, or it would still be drawn
    // with the next panel.
    const auto check = [&](
                           const std::string& what, Kelvo::Framework::UI::PanelBase& panel,
                           const std::function<void()>& then = [] {}) {
        auto more = MisfitsOf(what, [&] {
            panel.Show(0.0f);
            then();
        });
        found.insert(found.end(), more.begin(), more.end());
        panel.Hide();
        engine.RunFor(0.6, 1.0 / 60.0);
    };
    check("login", *ui.loginPanel);
    check("active session", *ui.activeSessionPanel);
    const std::string at = "PimApp/PimAppUI/";
    check("registration", *ui.registerPanel);
    check("registration's questions", *ui.registerPanel, [&] {
        // The panel finishes opening before the tap; the wait in MisfitsOf comes after `then` and
        // goes to the list.
        engine.RunFor(0.6, 1.0 / 60.0);
        EXPECT_TRUE(user.Tap(at + "RegisterPanel/PanelRegister/Question"));  // the list stays open
    });
    // One panel holds both texts, so it is checked twice, each time with its page picked after
    // Show.
    check("terms", *ui.privacyPolicyPanel, [&] { ui.privacyPolicyPanel->ShowPanelTerms(); });
    check("privacy", *ui.privacyPolicyPanel, [&] { ui.privacyPolicyPanel->ShowPanelNotice(); });
    check("recovery", recovery);
    check("recovery method 1", *recovery.method1Panel, [&] {
        // The data comes first because the question list is filled from it; index 1 is the second
        // question of RecoveryStart.
        recovery.method1Panel->SetData(RecoveryStart());
        engine.RunFor(0.6, 1.0 / 60.0);
        EXPECT_TRUE(user.Choose(at + "PasswordResetMethod1Panel/Panel1Method/Question", 1));  // the longest
    });
    check("recovery method 2", *recovery.method2Panel, [&] { recovery.method2Panel->SetData(RecoveryStart()); });
    check("new password", *recovery.newPasswordPanel);
    check("version update", *ui.versionUpdatePanel);
    check("trophies", *ui.trophiesPanel);
    // The gate has no Show of its own to call here: a component has to request it. It goes last
    // because nothing hides it again.
    auto gate = MisfitsOf("parental gate", [&] {
        auto& requester = engine.CreateObject("Requester").AddComponent<Behaviour>();
        ParentalGate::Request(requester, [] {});
    });
    found.insert(found.end(), gate.begin(), gate.end());
    EXPECT_THAT(found, IsEmpty());
}

// Every text of the account sheets may end up in the alert (service messages, errors,
// progress), and so may the fixed progress texts.
TEST_P(CaptionFit, EveryAlertText) {
    ASSERT_TRUE(fonts.loaded());
    FirstScene();
    auto& alert = *PimAppUI::Instance()->alertPanel;
    std::vector<std::string> texts{"Registrando...", "Conectando..."};
    // The keys are dropped; only the texts matter, and a text found in two sheets is measured
    // twice.
    for (const char* title : {"LOGIN_PANEL", "REGISTER_PANEL", "PASSWORD_RESET_PANEL"})
        for (const auto& [key, text] : Sheet(title)) texts.emplace_back(text);
    std::vector<std::string> found;
    // The alert has a label for each type, so a text that fits one may still overflow another.
    for (const auto type : {EAlertType::Progress, EAlertType::Error})
        for (const auto& text : texts) {
            // The alert is not hidden in between: each Show takes over from the text before it.
            auto more = MisfitsOf("alert", [&] { alert.Show(text, type, 0.0f); });
            found.insert(found.end(), more.begin(), more.end());
        }
    EXPECT_THAT(found, IsEmpty());
}

// The instances are told apart by code, as in EveryPanelsCaptions/PT_BR.
INSTANTIATE_TEST_SUITE_P(Languages, CaptionFit, ::testing::ValuesIn(LANGUAGES),
                         [](const auto& info) { return std::string(info.param.code); });

// The game's captions in each of its label languages, and its tooltips in each of theirs.
TEST(GameCaptionFit, EveryCaptionAndTooltip) {
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    UseHeadlessDevices(engine);
    SdlFonts fonts{SdlFonts::DefaultPath(), engine.log()};
    ASSERT_TRUE(fonts.loaded());
    GameScene::Register(engine);
    engine.LoadScene(GameScene::BUILD_INDEX);
    engine.RunFor(0.7, 1.0 / 60.0);
    auto& labels = WidgetLocalization::Of(engine);
    const std::vector<std::string> languages = labels.knownLanguages().value_or(std::vector<std::string>{});
    // Without languages the loop below would check nothing and the test would pass.
    ASSERT_FALSE(languages.empty());
    std::vector<std::string> found;
    for (const auto& language : languages) {
        labels.SetLanguage(language);
        auto& pick = *engine.Find("PickingManager")->GetComponent<PickingManager>();
        auto& help = *engine.Find("Modes/Help")->GetComponent<HelpButton>();
        // The tooltips have a language apart from the labels', so each label language is drawn
        // with all three: two label languages would make six drawings.
        for (const auto tooltips :
             {&PickingManager::SetSpanishkMode, &PickingManager::SetEnglishkMode, &PickingManager::SetUkrainianMode}) {
            (pick.*tooltips)();
            help.ToggleTooltips();  // every tooltip of the language shown
            engine.RunFor(0.2, 1.0 / 60.0);
            for (auto& line : Misfits(DrawScene(engine), fonts)) found.push_back(language + ": " + line);
            // Puts the tooltips away again. ToggleTooltips turns them over, so without this the
            // next round's call would hide them instead of showing them.
            help.ToggleTooltips();
        }
    }
    EXPECT_THAT(found, IsEmpty());
}
