// Key frames as a user sees them, drawn offscreen by the software renderer and compared
// with the reference pictures in tests/app/pictures/.
#include "OfflineRoad.h"
#include "PanelDriver.h"
#include "PictureCheck.h"
#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/PasswordResetMethod2Panel.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "app/AppRoad.h"
#include "app/FirstScene.h"
#include "app/GameContent.h"
#include "app/HeadlessPlayer.h"
#include "app/ScriptPlayer.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "localization/KelvoLanguage.h"
#include "platform/backends/null/NullInput.h"
#include "platform/backends/sdl/SdlSnapshot.h"
#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/random/Random.h"
#include "platform/render/SceneDrawing.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Widget.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/server/TestHttpServer.h"
#include "ui/PimAppUI.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

using namespace Platform;
using Kelvo::Framework::Localization::KelvoLanguage;
using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimComunications;
using Kelvo::Framework::UI::EAlertType;
using Kelvo::Framework::UI::ParentalGate;
using Kelvo::Framework::UI::PimAppUI;

// Brings the app to a chosen moment, draws it with Take and leaves the comparison to
// LooksLikeReference. Moments are counted in frames of fixed length and random draws are seeded
// where they show, so that a run gives the same picture again.
class Pictures : public ::testing::Test {
protected:
    // Made before the engine, so that it goes after it.
    Testing::TestHttpServer probe{Testing::TestHttpServer::Scheme::Http, 4};
    // New for each test, so no cache or stored player of another test finds its way into a
    // picture.
    Testing::TempDir data;
    Engine engine{EngineConfig{data.path(), Resources::DefaultRoot()}};
    // Listens from before the first scene, so errors of the start-up are caught too.
    Testing::LogCapture log{engine.log()};
    NullInput& input = UseHeadlessDevices(engine);

    // A device that reports no language, whatever this machine's locale; a test may set one.
    Pictures() {
        // Done in the constructor, before a scene is loaded; HoldTheStartUp later builds on these
        // settings.
        AppTesting::TakeTheOfflineRoad();
        engine.system().systemLanguage = SystemLanguage::Unknown;
        engine.system().cultureLanguage = "iv";
    }

    // The start-up waits for ever at its first probe, so the first scene stays.
    void HoldTheStartUp() {
        // Starts from the offline settings and changes just the probe's address, so the service
        // itself stays out of reach. Call it before the first scene runs, or the start-up may
        // already have probed elsewhere.
        auto settings = PimComunications::Settings();
        settings.probeUrl = probe.Origin() + "/";
        PimComunications::UseSettings(settings);
        // A held reply leaves the probe without success or failure. Were it refused instead, the
        // start-up would go on and change the scene under the panels being drawn.
        probe.Answer("GET", "/", Testing::Reply::Held("ok"));
    }

    // Draws the scene as it stands and steps no frame, so taking a picture does not move the app
    // on. The size asked for is the picture's own and may have another shape than the screen. If
    // no snapshot can be made, the test is marked failed and gets an empty texture, so that it
    // goes on without a crash.
    Texture2D Take(int width, int height) {
        std::string error;
        const auto snapshot = SdlSnapshot::Create(engine.log(), width, height, error);
        EXPECT_NE(snapshot, nullptr) << error;
        return snapshot ? snapshot->Take(DrawScene(engine)) : Texture2D{};
    }
    // The time is a point of the run, not a length: RunUntil(5.0) and then RunUntil(5.75) adds
    // 0.75 seconds. A point already passed runs nothing. The tolerance keeps rounding from adding
    // a frame, which would show in a picture of something moving.
    void RunUntil(double seconds, ScriptPlayer* script = nullptr) {
        while (engine.time().unscaledTime + TIME_TOLERANCE < seconds) {
            // Before the step, so that what the script does now is seen by this very frame.
            if (script != nullptr) script->BeforeFrame();
            engine.Step(FRAME);
        }
    }
    // Until `script` is done, for at most `seconds` of the run.
    void RunScript(ScriptPlayer& script, double seconds) {
        // Ends with the script, not at a fixed time, so a script that waits for an object sets its
        // own pace. When the limit comes first, done() is still false and the test must check it.
        while (!script.done() && engine.time().unscaledTime < seconds) {
            script.BeforeFrame();
            engine.Step(FRAME);
        }
    }
    // The first scene alone, after the splash, with the parental gate asking in `language`.
    ParentalGate& GateIn(const char* language) {
        // Must come before the scene is loaded, as the start-up begins with the scene.
        HoldTheStartUp();
        engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
        engine.LoadScene(0);
        // Makes the gate ask the same question in each run. Anything that draws another random
        // number between here and the request changes the question, and with it the reference
        // pictures.
        Random::Of(engine).Seed(19);
        RunUntil(5.0);
        // Switched before the request, so the gate opens in this language.
        KelvoLanguage::SwitchLanguage(language);
        // A bare behaviour on an object of its own that lives as long as the scene: the gate drops
        // the action of a requester that is gone.
        auto& requester = engine.CreateObject("Requester").AddComponent<Behaviour>();
        ParentalGate::Request(requester, [] {});
        // The gate belongs to the UI root; callers get a reference to it just after the request
        // and have to give it time to open.
        return *PimAppUI::Instance()->parentalGate;
    }
    // Other than the offline road's failed probes.
    std::vector<std::string> Errors() const { return log.Errors(AppTesting::CONNECTION_ERROR); }
};

TEST_F(Pictures, TheSplashHalfWiped) {
    AppRoad road(engine);
    RunUntil(1.0);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "splash_1s"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheGameSceneAtRest) {
    AppRoad road(engine);
    RunUntil(9.0);  // after the picture's nudge
    // Stops here when the road has not reached the game in time, rather than compare a picture of
    // another scene.
    ASSERT_TRUE(road.inGame());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "game_at_rest"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Each creature's reaction to a tap at its key frames, one row a creature: its
// anticipation, the height of its action and its settle, at fractions of its own clip.
namespace {

// A row of the reaction sheet: the creature's name as GameContent::SOUND_OBJECTS has it, and three
// moments as parts of its clip, from 0 at the tap to 1 at the end.
struct ReactionMoments {
    std::string_view creature;
    // In rising order, since the test only steps forward: a smaller fraction after a larger one
    // would show the same frame twice.
    std::array<float, 3> fractions;
};

// The order here is the order of the rows in the reference picture, so moving an entry calls for a
// new reference.
constexpr std::array<ReactionMoments, 6> REACTIONS = {{
    {"dog", {0.12f, 0.2f, 0.55f}},
    {"cat", {0.06f, 0.16f, 0.76f}},
    {"bird", {0.1f, 0.2f, 0.75f}},
    {"frog", {0.15f, 0.42f, 0.72f}},
    {"bell", {0.08f, 0.22f, 0.46f}},
    {"drum", {0.1f, 0.16f, 0.42f}},
}};

// The part of `frame` of `size` about `centre` (from the lower left, as widgets are placed).
Texture2D Cut(const Texture2D& frame, Vector2 centre, int width, int height) {
    // Filled with zeros, so that what lies outside the frame stays transparent black.
    Texture2D out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 0)};
    const int left = static_cast<int>(centre.x) - width / 2;
    // Picture rows count from the top while the centre is measured from the bottom. In a frame 720
    // high, a centre at 300 and a cell 320 high give 720 - 300 - 160 = 260, so the cell takes rows
    // 260 to 579.
    const int top = frame.height - static_cast<int>(centre.y) - height / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int fx = left + x;
            const int fy = top + y;
            // A cell may reach over the frame's edge; those pixels are left out instead of being
            // read from beyond the row or the buffer.
            if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
            // Four bytes a pixel, with the index worked out in pixels first and then multiplied by
            // 4.
            std::copy_n(&frame.rgba[static_cast<std::size_t>((fy * frame.width + fx) * 4)], 4,
                        &out.rgba[static_cast<std::size_t>((y * width + x) * 4)]);
        }
    return out;
}

// Copies row by row without clipping, so the cell must fit into the sheet at this place. In a
// sheet 900 wide, a cell at left 300, top 320 starts at byte (320 * 900 + 300) * 4 = 1153200.
void Paste(Texture2D& sheet, const Texture2D& cell, int left, int top) {
    for (int y = 0; y < cell.height; ++y)
        std::copy_n(&cell.rgba[static_cast<std::size_t>(y * cell.width * 4)], cell.width * 4,
                    &sheet.rgba[static_cast<std::size_t>(((top + y) * sheet.width + left) * 4)]);
}

}  // namespace

// Puts eighteen cells, six creatures at three moments, into one sheet. All creatures share one run
// of the game, so each must be back at rest before the next is clicked.
TEST_F(Pictures, EachCreaturesReactionAtItsKeyFrames) {
    AppRoad road(engine);
    RunUntil(9.0);
    ASSERT_TRUE(road.inGame());
    auto& scroll = *engine.Find("Scroll View")->GetComponent<ScrollView>();
    constexpr int CELL_WIDTH = 300;
    constexpr int CELL_HEIGHT = 320;
    // 3 * 300 = 900 pixels wide and 6 * 320 = 1920 high, all zero until the cells are pasted.
    Texture2D sheet{
        3 * CELL_WIDTH, static_cast<int>(REACTIONS.size()) * CELL_HEIGHT,
        std::vector<std::uint8_t>(static_cast<std::size_t>(3 * CELL_WIDTH * REACTIONS.size() * CELL_HEIGHT * 4))};
    for (std::size_t row = 0; row < REACTIONS.size(); ++row) {
        const auto& moments = REACTIONS[row];
        const auto sound = std::find_if(GameContent::SOUND_OBJECTS.begin(), GameContent::SOUND_OBJECTS.end(),
                                        [&](const auto& c) { return c.name == moments.creature; });
        // An ASSERT, as the iterator is dereferenced below: a creature renamed in the game's
        // content ends the test here.
        ASSERT_NE(sound, GameContent::SOUND_OBJECTS.end());
        // Asks for the scroll that brings the creature to the middle of a frame 1280 wide: one at
        // x 1500 needs 1500 - 640 = 860.
        scroll.SetScrollX(sound->x - 640.0f);
        // Lets the scroll take effect before the creature's place on the screen is read.
        engine.Step(FRAME);
        GameObject& creature = *engine.Find("Scroll View/Picture/" + std::string(sound->name));
        // Above its centre, so that a jump stays in the cell.
        const Vector2 centre = creature.GetComponent<Widget>()->screenCenter() + Vector2{0.0f, 30.0f};
        // Sent straight to the creature, with no pointer involved. The centre was read before
        // this, so the cell stays still while the creature moves inside it.
        creature.SendMessage("OnClick");
        // Frames run since the click, carried on from one column to the next.
        int stepped = 0;
        for (std::size_t column = 0; column < moments.fractions.size(); ++column) {
            // If FRAME were 0.02, a clip of 2 seconds at fraction 0.2 would give 0.4 / 0.02 =
            // frame 20. Rounding instead of cutting off keeps a quotient of 19.9999 from showing
            // frame 19.
            const int frame = static_cast<int>(std::lround(moments.fractions[column] * sound->ownClipSeconds / FRAME));
            // Runs just the frames still missing: with columns at frames 12 and 20 the second one
            // takes 8 more steps.
            for (; stepped < frame; ++stepped) engine.Step(FRAME);
            // Drawn at 1280 by 720, the size that the scroll above counts on, so the centre can be
            // used as a pixel position.
            Paste(sheet, Cut(Take(1280, 720), centre, CELL_WIDTH, CELL_HEIGHT), static_cast<int>(column) * CELL_WIDTH,
                  static_cast<int>(row) * CELL_HEIGHT);
        }
        engine.RunFor(3.0, FRAME);  // back at rest, its sound over
    }
    // The tolerance holds for the sheet as a whole: 900 * 1920 * 0.002 lets 3456 pixels differ,
    // wherever in the sheet they are.
    EXPECT_TRUE(Testing::LooksLikeReference(sheet, "reactions"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheGameSceneFillsTheHeightOfAFourByThreeWindow) {
    // The desktop player makes the screen as wide as the window's shape asks for.
    Screen::Of(engine).SetSize(960, 720);
    // Made after the screen has its size, so the scenes are laid out for the 4:3 shape from the
    // start.
    AppRoad road(engine);
    ScriptPlayer script(engine, Script::Parse("wait 5.5\ntap Modes/Help\nkey right 0.5\n"),
                        [this](const InputEvent& e) { input.Queue(e); });
    // The script's own waits come to 5.5 + 0.5 = 6 seconds, which leaves about two for the scene
    // to settle before the picture.
    RunUntil(8.0, &script);
    ASSERT_TRUE(script.done());
    // Asked apart from done(), since a script that has ended may still have failed at one of its
    // steps.
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 480), "game_4_3_help"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The game scene comes when the offline road's probe has failed, a frame sooner or later
// as the refused connection is seen; the picture is taken a time after the tap, not at a
// time of the run, so the recording it shows is as long whatever that frame.
TEST_F(Pictures, RecordModeWithTheCatRecording) {
    AppRoad road(engine);
    // The first line waits for an object of the game scene, so the later waits count from the
    // scene's arrival and not from the start of the run.
    ScriptPlayer script(engine,
                        Script::Parse("wait for Scroll View/Picture/dog\n"
                                      "wait 0.5\n"
                                      "tap Modes/03 Record\n"
                                      "wait 0.5\n"
                                      "tap Scroll View/Picture/cat/Rec/RecPanel/RecButton\n"
                                      "wait 1.275\n"),
                        [this](const InputEvent& e) { input.Queue(e); });
    // The 30 seconds are just a limit for a scene that never comes; the script decides when the
    // picture is due.
    RunScript(script, 30.0);
    ASSERT_TRUE(script.done());
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "record_mode"));
}

TEST_F(Pictures, AnAlertOverThePanelItBlocks) {
    // The first scene alone, as after the splash: a panel opens, then a request's alert over it.
    HoldTheStartUp();
    // The first scene is registered without an AppRoad, so the test decides by itself which panels
    // open.
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    RunUntil(5.0);
    auto& root = *PimAppUI::Instance();
    root.loginPanel->Show(0.0f);
    // Shown after the login panel, as the picture is about the alert lying over a panel that is
    // already open.
    root.alertPanel->Show("Conectando...", EAlertType::Progress, 0.0f);
    // 0.75 seconds on from the two calls, enough frames for both to be drawn open.
    RunUntil(5.75);
    // A 4:3 window: the 16:9 frame letterboxed between two bars.
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 480), "alert_over_panel"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheParentalGateAsksInSpanish) {
    auto& gate = GateIn("ES");
    RunUntil(5.75);
    // A digit is entered so that the picture shows the entry filled as well as the question.
    gate.PressDigit(4);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "parental_gate_es"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheParentalGateAsksAgainInUkrainianAfterAWrongAnswer) {
    auto& gate = GateIn("UK");
    RunUntil(5.75);
    // The seed in GateIn settles the question, and 1 has to be a wrong answer to it. With another
    // seed or another count of random draws, check that this still holds.
    gate.PressDigit(1);
    gate.Submit();
    // Entered right after the wrong answer with no frame between, and not submitted: the picture
    // shows the second question with 36 typed in.
    gate.PressDigit(3);
    gate.PressDigit(6);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(1280, 720), "parental_gate_uk"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

TEST_F(Pictures, TheParentalGateSaysItIsShutAfterThreeWrongAnswers) {
    auto& gate = GateIn("ES");
    RunUntil(5.75);
    for (int i = 0; i < ParentalGate::WRONG_ANSWERS_ALLOWED; ++i) {
        // One more than the right answer, key by key: for 41 it presses 4 and 2. The question is
        // read anew in each round because a wrong answer replaces it.
        for (char digit : std::to_string(gate.question().answer() + 1)) gate.PressDigit(digit - '0');
        gate.Submit();
    }
    // Another 0.75 seconds, so that the picture shows the lock message at rest.
    RunUntil(6.5);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "parental_gate_shut_es"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// A game opens the trophies panel during play (as the example of the game saves does); it
// covers the game's controls, the cup and the count in the middle.
TEST_F(Pictures, TheTrophiesPanelOverTheGame) {
    AppRoad road(engine);
    RunUntil(9.0);  // after the picture's nudge
    ASSERT_TRUE(road.inGame());
    Kelvo::Framework::Web::TrophiesData trophies;
    trophies.trophies = 7;
    // Hands the count to the panel directly, so that no reply of the service is needed, and does
    // so before the panel opens.
    PimAppUI::Instance()->trophiesPanel->readTrophies(trophies);
    PimApp::ShowTrophies();
    RunUntil(9.75);
    // The app's own state must agree with the picture, as its other code goes by this answer.
    EXPECT_TRUE(PimApp::isShowingTrophies());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(640, 360), "trophies_over_game"));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// The terms panel of the first scene on each page, in Spanish and in Ukrainian, the
// service out of reach and the catalogs' last good copies in the cache: long captions
// and Cyrillic must neither clip nor overlap.
struct TermsPicture {
    SystemLanguage language;
    // False stays on the page that Show opens, the terms; true goes on to the privacy notice.
    bool privacyPage;
    // Both the reference picture's file name and the test's name, so it must be unique and keep to
    // letters, digits and underscores.
    const char* name;
};

class TermsPictures : public Pictures, public ::testing::WithParamInterface<TermsPicture> {
protected:
    // Runs after the constructor of Pictures, when the engine and its data folder exist, and
    // before a test loads the scene, so the start-up finds the cache in place.
    TermsPictures() {
        // Holds Spanish and English text and none in Ukrainian, so the Cyrillic in the Ukrainian
        // pictures comes from the app's captions.
        const std::string terms =
            R"({"s":400,"m":"MSG_400","terms":"Condiciones de uso\n\nEste juego es para niños y niñas y lo usan con )"
            R"(un adulto. La cuenta guarda el nombre de usuario, la edad y el progreso del juego.\n\nPuedes borrar )"
            R"(tu cuenta cuando quieras escribiendo al creador del juego. Las partidas se guardan en el aparato )"
            R"(mientras no hay conexión y se envían en cuanto la hay.\n\nEl creador puede cambiar estas )"
            R"(condiciones; la versión nueva se muestra aquí antes de que entre en vigor.","terms_en":"Terms of use\n\nThis )"
            R"(game is made for children, who play it with an adult. The account keeps the user name, the age and )"
            R"(the game's progress.","terms_fr":""})";
        const std::string privacy =
            R"({"s":400,"m":"MSG_400","privacy":"Aviso de privacidad\n\nSolo guardamos lo necesario para que )"
            R"(juegues: tu nombre de usuario, tu edad, la contraseña (cifrada) y los periodos de juego.","privacy_en":)"
            R"("Privacy notice\n\nWe keep only what you need to play: your user name, your age, your password )"
            R"((encrypted) and when you played.",)"
            R"("privacy_fr":""})";
        // Whole replies kept as strings under a name: ToJson escapes them, so the file is JSON
        // that holds JSON as text. The names must be the ones that the app looks up.
        std::map<std::string, std::string> cache{{"Terms", terms}, {"PrivacyPolicy", privacy}};
        // An EXPECT, because ASSERT macros can't be used in a constructor; a failed write is
        // reported and the test goes on.
        EXPECT_TRUE(engine.storage().WriteAllText(engine.storage().persistentDataPath() + "/cache.txt",
                                                  Kelvo::Framework::Utils::KelvoSerialization::ToJson(cache)));
    }
};

TEST_P(TermsPictures, EachPageInEachLanguage) {
    HoldTheStartUp();
    // Set before the scene is loaded, so that the app starts up in this language instead of being
    // switched later as in GateIn.
    engine.system().systemLanguage = GetParam().language;
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    RunUntil(5.0);
    auto& panel = *PimAppUI::Instance()->privacyPolicyPanel;
    panel.Show(0.0f);
    // The notice is a page of the panel, so the panel is shown first.
    if (GetParam().privacyPage) panel.ShowPanelNotice();
    RunUntil(5.75);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(960, 540), GetParam().name));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Panels, TermsPictures,
                         ::testing::Values(TermsPicture{SystemLanguage::Spanish, false, "terms_es"},
                                           TermsPicture{SystemLanguage::Spanish, true, "privacy_es"},
                                           TermsPicture{SystemLanguage::English, false, "terms_en"},
                                           TermsPicture{SystemLanguage::English, true, "privacy_en"},
                                           TermsPicture{SystemLanguage::Ukrainian, false, "terms_uk"},
                                           TermsPicture{SystemLanguage::Ukrainian, true, "privacy_uk"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel offering a stored player, the login panel with its name typed (the login
// button drawn as not yet pressable) and after a press on it that says what is missing, the
// registration panel with its question list open and each step of a recovery, in Spanish,
// English and Ukrainian (long words, Cyrillic), drawn as a user left them.
enum class AccountStep { Login, LoginMissing, Registration, FindUser, Method1, Method2, NewPassword };

struct AccountPicture {
    SystemLanguage language;
    AccountStep step;
    // Names both the reference picture and the test, under the same rules as in TermsPicture.
    const char* name;
};

class AccountPictures : public Pictures, public ::testing::WithParamInterface<AccountPicture> {
protected:
    // The registration panel's list of questions has to come from this cached reply, since the
    // service can't be reached.
    AccountPictures() {
        const std::map<std::string, std::string> cache{
            {"SecurityQuestion",
             R"({"s":400,"m":"MSG_400","cat_question":[{"id":"1","question":"¿Mamá?","status":"1"},)"
             R"({"id":"2","question":"¿Papá?","status":"1"},{"id":"3","question":"¿Mascota?","status":"1"},)"
             R"({"id":"4","question":"¿Escuela?","status":"1"}]})"}};
        EXPECT_TRUE(engine.storage().WriteAllText(engine.storage().persistentDataPath() + "/cache.txt",
                                                  Kelvo::Framework::Utils::KelvoSerialization::ToJson(cache)));
    }
    // Numbers the texts by their place: size() is read before push_back adds the entry, so "Ana",
    // "Lucía" and "Carmen" get the ids "1", "2" and "3".
    static std::vector<Kelvo::Framework::Web::AnswerData> Candidates(std::initializer_list<const char*> texts) {
        std::vector<Kelvo::Framework::Web::AnswerData> out;
        for (const char* text : texts) out.push_back({std::to_string(out.size() + 1), text, "1"});
        return out;
    }
    // Makes by hand the record that both recovery methods are given through SetData, so their
    // panels can be drawn without going through the step before them.
    static Kelvo::Framework::Web::RecoverProcessBeginData Start() {
        Kelvo::Framework::Web::RecoverProcessBeginData record;
        record.s = 800;
        record.qs =
            std::vector<Kelvo::Framework::Web::QuestionData>{{"1", "¿Cual es el nombre de tu mamá?", "1"},
                                                             {"2", "¿Cual es el nombre de tu papá?", "1"},
                                                             {"3", "¿Que nombre le pondrías a tu mascota?", "1"},
                                                             {"4", "¿Cual es el nombre de tu escuela?", "1"}};
        record.n1 = record.n2 = record.n4 = Candidates({"Ana", "Lucía", "Carmen"});
        record.n3 = Candidates({"Toby", "Bigotes", "Luna", "Pelusa"});
        record.a1 = Candidates({"Rojo", "Verde", "Azul"});
        record.a2 = Candidates({"Perro", "Gato", "Jirafa"});
        record.a3 = Candidates({"Fresa", "Manzana", "Sandía"});
        return record;
    }
};

TEST_P(AccountPictures, EachStepInEachLanguage) {
    using namespace Kelvo::Framework::UI;
    HoldTheStartUp();
    engine.system().systemLanguage = GetParam().language;
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    RunUntil(5.0);
    // Goes through the input device, so a field that is covered or off the screen fails the test
    // at that step instead of spoiling the picture.
    PanelDriver user(engine, input);
    auto& ui = *PimAppUI::Instance();
    auto& recovery = *ui.resetPasswordPanel;
    const std::string at = "PimApp/PimAppUI/";
    // Nothing runs after the switch: the picture shows the frame in which the last step of the
    // case left the app.
    switch (GetParam().step) {
        case AccountStep::Login:
        case AccountStep::LoginMissing:
            ui.loginPanel->Show(0.0f);
            // The panel needs time to come in before it is tapped, or the tap could miss its
            // field.
            user.Wait(0.6);
            ASSERT_TRUE(user.TypeInto(at + "LoginPanel/PanelLogin/UserName", "Ana María"));
            // Both login cases type the name; this one also presses the button with no password
            // entered and waits for the message.
            if (GetParam().step == AccountStep::LoginMissing) {
                ASSERT_TRUE(user.Tap(at + "LoginPanel/PanelLogin/LoginButton"));
                user.Wait(0.6);
            }
            break;
        // The braces are needed: without them the later cases would jump past the initialisation
        // of `form`, which does not compile.
        case AccountStep::Registration: {
            const std::string form = at + "RegisterPanel/PanelRegister/";
            ui.registerPanel->Show(0.0f);
            user.Wait(0.6);
            ASSERT_TRUE(user.TypeInto(form + "User Name", "Ana María"));
            ASSERT_TRUE(user.TypeInto(form + "Password", "secreto"));
            ASSERT_TRUE(user.TypeInto(form + "Confirm Password", "secreto"));
            ASSERT_TRUE(user.TypeInto(form + "Answer Row/Answer", "Señor Bigotes"));
            ASSERT_TRUE(user.TypeInto(form + "Answer Row/Age", "7"));
            ASSERT_TRUE(user.Tap(form + "Accept Privacy Policy"));
            ASSERT_TRUE(user.Tap(form + "Question"));  // the list stays open
            break;
        }
        case AccountStep::FindUser:
            recovery.Show(0.0f);
            user.Wait(0.6);
            ASSERT_TRUE(user.TypeInto(at + "PasswordResetPanel/PanelPasswordReset/User Name", "Ana María"));
            break;
        case AccountStep::Method1:
            recovery.method1Panel->Show(0.0f);
            recovery.method1Panel->SetData(Start());
            user.Wait(0.6);
            // Choose counts from 0, so 2 picks the third entry of the list.
            ASSERT_TRUE(user.Choose(at + "PasswordResetMethod1Panel/Panel1Method/Question", 2));
            // Tapped with nothing chosen after it, so the picture shows what the tap alone brings
            // up.
            ASSERT_TRUE(user.Tap(at + "PasswordResetMethod1Panel/Panel1Method/Answer"));
            break;
        case AccountStep::Method2:
            recovery.method2Panel->Show(0.0f);
            recovery.method2Panel->SetData(Start());
            user.Wait(0.6);
            // Different entries in the two lists, the second here and the first below, so the
            // picture would show a mix-up between them.
            ASSERT_TRUE(user.Choose(at + "PasswordResetMethod2Panel/Panel2Method/Answers 1", 1));
            ASSERT_TRUE(user.Choose(at + "PasswordResetMethod2Panel/Panel2Method/Answers 2", 0));
            break;
        case AccountStep::NewPassword:
            recovery.newPasswordPanel->Show(0.0f);
            user.Wait(0.6);
            ASSERT_TRUE(user.TypeInto(at + "PasswordResetNewPasswordPanel/PanelPasswordNew/New Password", "nueva"));
            break;
    }
    EXPECT_TRUE(Testing::LooksLikeReference(Take(960, 540), GetParam().name));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Nineteen pictures: six steps in three languages, and the missing password in Ukrainian alone.
INSTANTIATE_TEST_SUITE_P(
    Panels, AccountPictures,
    ::testing::Values(AccountPicture{SystemLanguage::Spanish, AccountStep::Login, "login_typed_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::Login, "login_typed_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::Login, "login_typed_uk"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::LoginMissing, "login_missing_uk"},
                      AccountPicture{SystemLanguage::Spanish, AccountStep::Registration, "register_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::Registration, "register_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::Registration, "register_uk"},
                      AccountPicture{SystemLanguage::Spanish, AccountStep::FindUser, "recovery_find_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::FindUser, "recovery_find_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::FindUser, "recovery_find_uk"},
                      AccountPicture{SystemLanguage::Spanish, AccountStep::Method1, "recovery_method1_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::Method1, "recovery_method1_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::Method1, "recovery_method1_uk"},
                      AccountPicture{SystemLanguage::Spanish, AccountStep::Method2, "recovery_method2_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::Method2, "recovery_method2_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::Method2, "recovery_method2_uk"},
                      AccountPicture{SystemLanguage::Spanish, AccountStep::NewPassword, "recovery_new_password_es"},
                      AccountPicture{SystemLanguage::English, AccountStep::NewPassword, "recovery_new_password_en"},
                      AccountPicture{SystemLanguage::Ukrainian, AccountStep::NewPassword, "recovery_new_password_uk"}),
    [](const auto& info) { return std::string(info.param.name); });

// The panels of the start-up in Spanish, English and Ukrainian: the login, the stored
// session offered again, the newer version, the grown-ups' question and an alert's longest
// texts.
enum class StartPanel { Login, ActiveSession, VersionUpdate, ParentalGate, Alert };

struct StartPicture {
    SystemLanguage language;
    StartPanel panel;
    // Names both the reference picture and the test, so it must differ from the others in its
    // suite.
    const char* name;
};

class StartPictures : public Pictures, public ::testing::WithParamInterface<StartPicture> {};

TEST_P(StartPictures, EachPanelInEachLanguage) {
    HoldTheStartUp();
    engine.system().systemLanguage = GetParam().language;
    engine.RegisterScene(0, "First", PimAppContent::BuildFirstScene);
    engine.LoadScene(0);
    // The same seed as in GateIn, needed for the gate's case, where the question is part of the
    // picture.
    Random::Of(engine).Seed(19);
    RunUntil(5.0);
    auto& ui = *PimAppUI::Instance();
    switch (GetParam().panel) {
        case StartPanel::Login: ui.loginPanel->Show(0.0f); break;
        case StartPanel::ActiveSession:
            // Written on the label directly, so no stored player is needed to show the panel with
            // a name.
            ui.activeSessionPanel->userNameLabel->text = "Ana María";
            ui.activeSessionPanel->Show(0.0f);
            break;
        case StartPanel::VersionUpdate: ui.versionUpdatePanel->Show(0.0f); break;
        case StartPanel::ParentalGate: {
            // The gate is opened by a request, as in the game, rather than by a Show; the
            // requester stays alive so that the request holds.
            auto& requester = engine.CreateObject("Requester").AddComponent<Behaviour>();
            ParentalGate::Request(requester, [] {});
            break;
        }
        case StartPanel::Alert:
            ui.loginPanel->Show(0.0f);
            // The text is looked up at this moment, after the start-up has taken the device's
            // language, so it comes in the language of the picture.
            ui.alertPanel->Show(KelvoLanguage::Get("MSG_304", "REGISTER_PANEL"), EAlertType::Error, 0.0f);
            break;
    }
    // One wait for all the cases: 0.75 seconds from opening to picture.
    RunUntil(5.75);
    EXPECT_TRUE(Testing::LooksLikeReference(Take(960, 540), GetParam().name));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// Thirteen pictures: four panels in three languages and the gate in English alone, as its Spanish
// and Ukrainian pictures have tests of their own above.
INSTANTIATE_TEST_SUITE_P(
    Panels, StartPictures,
    ::testing::Values(StartPicture{SystemLanguage::Spanish, StartPanel::Login, "login_es"},
                      StartPicture{SystemLanguage::English, StartPanel::Login, "login_en"},
                      StartPicture{SystemLanguage::Ukrainian, StartPanel::Login, "login_uk"},
                      StartPicture{SystemLanguage::Spanish, StartPanel::ActiveSession, "active_session_es"},
                      StartPicture{SystemLanguage::English, StartPanel::ActiveSession, "active_session_en"},
                      StartPicture{SystemLanguage::Ukrainian, StartPanel::ActiveSession, "active_session_uk"},
                      StartPicture{SystemLanguage::Spanish, StartPanel::VersionUpdate, "version_update_es"},
                      StartPicture{SystemLanguage::English, StartPanel::VersionUpdate, "version_update_en"},
                      StartPicture{SystemLanguage::Ukrainian, StartPanel::VersionUpdate, "version_update_uk"},
                      StartPicture{SystemLanguage::English, StartPanel::ParentalGate, "parental_gate_en"},
                      StartPicture{SystemLanguage::Spanish, StartPanel::Alert, "alert_es"},
                      StartPicture{SystemLanguage::English, StartPanel::Alert, "alert_en"},
                      StartPicture{SystemLanguage::Ukrainian, StartPanel::Alert, "alert_uk"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game on a square screen (a square or portrait window) in Ukrainian and in English:
// the controls apart, the captions inside their buttons.
class GamePictures : public Pictures, public ::testing::WithParamInterface<StartPicture> {};

TEST_P(GamePictures, OnASquareScreen) {
    engine.system().systemLanguage = GetParam().language;
    // Set before the road is made, so the scenes are laid out for it. The picture of 540 by 540
    // has the same square shape and so needs no bars.
    Screen::Of(engine).SetSize(720, 720);
    AppRoad road(engine);
    RunUntil(7.0);
    ASSERT_TRUE(road.inGame());
    EXPECT_TRUE(Testing::LooksLikeReference(Take(540, 540), GetParam().name));
    EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

// StartPanel::Login just fills the field: the test reads the language and the name and leaves the
// panel alone.
INSTANTIATE_TEST_SUITE_P(Game, GamePictures,
                         ::testing::Values(StartPicture{SystemLanguage::Ukrainian, StartPanel::Login, "game_square_uk"},
                                           StartPicture{SystemLanguage::English, StartPanel::Login, "game_square_en"}),
                         [](const auto& info) { return std::string(info.param.name); });
