#include "app/FirstScene.h"

#include "accounts/ActiveSessionPanel.h"
#include "accounts/BehaviourAlertPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetMethod1Panel.h"
#include "accounts/PasswordResetMethod2Panel.h"
#include "accounts/PasswordResetNewPasswordPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "accounts/RegisterPanel.h"
#include "app/AppComponents.h"
#include "app/PanelParts.h"
#include "app/StartUpRoad.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "game/NextSceneLoader.h"
#include "persistence/PimCache.h"
#include "platform/engine/Engine.h"
#include "platform/prefab/SceneFile.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Scrollbar.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/VerticalLayoutGroup.h"
#include "ui/AlertPanel.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppSplash.h"
#include "ui/PimAppUI.h"

#include <string>

namespace PimAppContent {

namespace {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimDebug;
using Kelvo::Framework::UI::ActiveSessionPanel;
using Kelvo::Framework::UI::AlertPanel;
using Kelvo::Framework::UI::LoginPanel;
using Kelvo::Framework::UI::PanelBase;
using Kelvo::Framework::UI::ParentalGate;
using Kelvo::Framework::UI::PasswordResetMethod1Panel;
using Kelvo::Framework::UI::PasswordResetMethod2Panel;
using Kelvo::Framework::UI::PasswordResetNewPasswordPanel;
using Kelvo::Framework::UI::PasswordResetPanel;
using Kelvo::Framework::UI::PimAppSplash;
using Kelvo::Framework::UI::PimAppUI;
using Kelvo::Framework::UI::RegisterPanel;
using Kelvo::Framework::UI::TermsAndPrivacyPanel;
using Kelvo::Framework::UI::TrophiesPanel;
using Kelvo::Framework::UI::VersionUpdatePanel;
using Platform::Color;
using Platform::Engine;
using Platform::GameObject;
using Platform::TextAnchor;
using Platform::Vector2;
using namespace Platform::Toolkit;
using namespace PanelParts;

// The panel of scene file `name` under the UI root.
template <class P>
P& FromFile(Engine& engine, GameObject& uiObject, const char* name) {
    return *Platform::Prefab::Instantiate(engine, AppComponents(), name, &uiObject).front()->GetComponent<P>();
}

AlertPanel& Alert(Engine& engine, GameObject& root) {
    // Full-screen and translucent, so nothing beside the popup can be pressed.
    auto& object = Node(engine, "AlertPanel", root);
    object.AddComponent<Image>().color = Color::Black(0.35f);
    auto& alert = object.AddComponent<AlertPanel>();
    alert.showAudioCLip = Sound(engine, "PanelOpen");
    alert.hideAudioClip = Sound(engine, "PanelClose");
    auto& popup = Placed(engine, "PanelAlert", object, {0.5f, 0.5f}, {0, 0}, {560, 260});
    popup.AddComponent<Image>().color = PANEL_COLOR;
    alert.panelAlert = popup;
    const char* looks[] = {"None", "Progress", "Success", "Error"};
    const char* clips[] = {"", "AlertProgress", "AlertSuccess", "AlertError"};
    GameObject* progressGroup = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto& group = Node(engine, std::string(looks[i]) + " Group", popup);
        if (i == 1) progressGroup = &group;
        alert.groups.emplace_back(&group.AddComponent<LayoutElement>());
        auto& label = Label(engine, "Message", group, "", 30);
        label.color = i == 3 ? Color{0.75f, 0.1f, 0.1f, 1.0f} : Color{0.2f, 0.2f, 0.2f, 1.0f};
        alert.labels.emplace_back(&label);
        alert.audioClips.push_back(i == 0 ? nullptr : Sound(engine, clips[i]));
    }
    auto& icon = Placed(engine, "ProgressIcon", *progressGroup, {0.5f, 0.0f}, {0, 50}, {48, 48});
    icon.AddComponent<Image>().color = MAKER_MAGENTA;
    alert.progressIcon = icon.AddComponent<LayoutElement>();
    return alert;
}

PimAppSplash& Splash(Engine& engine, GameObject& root) {
    auto& object = Node(engine, "PimAppSplash", root);
    object.AddComponent<Image>().color = Color::White();
    auto& splash = object.AddComponent<PimAppSplash>();
    object.AddComponent<Platform::AudioSource>().SetClip(Sound(engine, "SplashWipe"));

    auto& picture = Placed(engine, "Picture", object, {0.5f, 0.5f}, {0, 40}, {640, 360});
    picture.AddComponent<Image>().sprite = "PimApp/Splash";
    // The cover over the picture's 311 middle units; its left edge moves right to uncover it.
    auto& wiper = engine.CreateObject("Wiper", &object);
    auto& wiperRect = wiper.AddComponent<RectTransform>();
    wiperRect.anchorMin = {(640.0f - 155.5f) / 1280.0f, (360.0f - 140.0f) / 720.0f};
    wiperRect.anchorMax = {(640.0f + 155.5f) / 1280.0f, (360.0f + 220.0f) / 720.0f};
    wiperRect.offsetMin = wiperRect.offsetMax = {0, 0};
    splash.wiper = wiper.AddComponent<Image>();
    splash.wiper->color = Color::White();

    auto& caption = Placed(engine, "Caption", object, {0.5f, 0.5f}, {0, -200}, {800, 80});
    auto& text = caption.AddComponent<Text>();
    text.text = "Kelvo";
    text.fontSize = 56;
    text.raycastTarget = false;
    splash.text = text;

    auto& fader = Node(engine, "Fader", object);
    splash.fader = fader.AddComponent<Image>();
    splash.fader->color = Color::Black();
    fader.AddComponent<Platform::AudioSource>().SetClip(Sound(engine, "SplashChime"));
    return splash;
}

// The recovery screen's controls the alert popup hides, and the behaviour that keeps the
// panels' controls away while it is up (on the UI root's object).
void CoverControlsUnderTheAlert(PimAppUI& root) {
    auto* recovery = root.resetPasswordPanel.Get();
    auto* login = root.loginPanel.Get();
    auto* alert = root.alertPanel.Get();
    if (recovery == nullptr || login == nullptr || alert == nullptr) return;
    auto& content = *recovery->panelPasswordReset;
    alert->titlePR = content.FindChild("Title");
    alert->closePR = content.FindChild("Close Button");
    alert->userNFPR = content.FindChild("User Name");
    alert->continuePR = content.FindChild("Find Button");

    auto& cover = root.gameObject().AddComponent<Kelvo::Framework::UI::BehaviourAlertPanel>();
    cover.alertPanel = alert->gameObject();
    cover.loginPanel = login->gameObject();
    if (login->userNameField) cover.userNameLogin = login->userNameField->gameObject();
    if (login->passwordField) cover.passwordLogin = login->passwordField->gameObject();
    if (login->loginButton) cover.loginButton = login->loginButton->gameObject();
    cover.passwordResetPanel = recovery->gameObject();
    cover.titlePR = alert->titlePR;
    cover.closePR = alert->closePR;
    cover.userNamePR = alert->userNFPR;
    cover.continuePR = alert->continuePR;
    if (auto* method1 = recovery->method1Panel.Get()) {
        auto& steps = *method1->panel1Method;
        cover.PM1 = method1->gameObject();
        cover.titlePM1 = steps.FindChild("Title");
        cover.questionDropdownPM1 = steps.FindChild("Question");
        cover.answerDropdownPM1 = steps.FindChild("Answer");
        cover.continuePM1 = steps.FindChild("Continue Button");
    }
    if (auto* next = recovery->newPasswordPanel.Get()) cover.PNewPassword = next->gameObject();
}

void UIRoot(Engine& engine, GameObject& app) {
    auto& object = engine.CreateObject("PimAppUI", &app);
    object.AddComponent<Canvas>();
    auto& root = object.AddComponent<PimAppUI>();

    auto& dimmer = Node(engine, "BackgroundDimmer", object);
    root.backdroundDimmer = dimmer.AddComponent<Image>();
    root.backdroundDimmer->color = Color::Black(0.0f);
    dimmer.SetActive(false);

    auto& login = FromFile<LoginPanel>(engine, object, "panels/LoginPanel");
    root.loginPanel = login;
    auto& activeSession = FromFile<ActiveSessionPanel>(engine, object, "panels/ActiveSessionPanel");
    activeSession.panelL = login.panelLogin;
    root.activeSessionPanel = activeSession;
    auto& registration = FromFile<RegisterPanel>(engine, object, "panels/RegisterPanel");
    auto& terms = FromFile<TermsAndPrivacyPanel>(engine, object, "panels/TermsAndPrivacyPanel");
    registration.panelpt = terms.panelTP;
    registration.scrollPanelTerms = terms.termsVerticalScrollbar->gameObject().parent();
    registration.scrollPanelPrivacy = terms.privacyVerticalScrollbar->gameObject().parent();
    root.registerPanel = registration;
    root.privacyPolicyPanel = terms;
    auto& recovery = FromFile<PasswordResetPanel>(engine, object, "panels/PasswordResetPanel");
    auto& method1 = FromFile<PasswordResetMethod1Panel>(engine, object, "panels/PasswordResetMethod1Panel");
    auto& method2 = FromFile<PasswordResetMethod2Panel>(engine, object, "panels/PasswordResetMethod2Panel");
    auto& newPassword = FromFile<PasswordResetNewPasswordPanel>(engine, object, "panels/PasswordResetNewPasswordPanel");
    recovery.method1Panel = method1;
    recovery.panelMethod1 = method1.panel1Method;
    recovery.method2Panel = method2;
    recovery.panelMethod2 = method2.panel2Method;
    recovery.newPasswordPanel = newPassword;
    newPassword.panelPRP = recovery.panelPasswordReset;
    root.resetPasswordPanel = recovery;
    root.trophiesPanel = FromFile<TrophiesPanel>(engine, object, "panels/TrophiesPanel");
    root.versionUpdatePanel = FromFile<VersionUpdatePanel>(engine, object, "panels/VersionUpdatePanel");
    const auto recommendations =
        Platform::Prefab::Instantiate(engine, AppComponents(), "panels/Recommendations", &object);
    root.gameRecommendationsPanel = recommendations[0]->GetComponent<Kelvo::Framework::UI::GameRecommendationsPanel>();
    root.gameRecommendationsReceived =
        recommendations[1]->GetComponent<Kelvo::Framework::Managers::GameRecommendationsReceived>();
    root.alertPanel = Alert(engine, object);
    root.parentalGate = FromFile<ParentalGate>(engine, object, "panels/ParentalGate");
    CoverControlsUnderTheAlert(root);

    auto& icon = Placed(engine, "AccessIcon", object, {1.0f, 0.0f}, {-50, 50}, {56, 56});
    icon.AddComponent<Image>().color = MAKER_MAGENTA;
    root.accessIcon = icon.AddComponent<LayoutElement>();

    root.splashScreen = Splash(engine, object);
}

void Console(Engine& engine, GameObject& app) {
    auto& object = engine.CreateObject("PimDebug", &app);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = 100;  // over everything, the splash included
    auto& console = object.AddComponent<PimDebug>();

    auto& view = Placed(engine, "Scroll View", object, {0.0f, 1.0f}, {330, -200}, {640, 380});
    view.AddComponent<Image>().color = Color::Black(0.7f);
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = engine.CreateObject("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.offsetMin = contentRect.offsetMax = {0, 0};
    content.AddComponent<VerticalLayoutGroup>().padding = 6;
    auto& bar = Placed(engine, "Scrollbar", view, {1.0f, 0.5f}, {-8, 0}, {16, 380});
    bar.AddComponent<Image>().color = Color{1, 1, 1, 0.15f};
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    auto& handle = Node(engine, "Handle", bar);
    handle.AddComponent<Image>().color = Color{1, 1, 1, 0.5f};
    scrollbar.handleRect = handle.GetComponent<RectTransform>();
    scroll.content = contentRect;
    scroll.verticalScrollbar = scrollbar;

    console.scrollView = view;
    console.content = content;
    console.debugTextTemplate = [](Engine& e) -> GameObject& {
        auto& line = e.CreateObject("DebugText");
        line.AddComponent<RectTransform>();
        line.AddComponent<LayoutElement>().preferredHeight = 22;
        auto& text = line.AddComponent<Text>();
        text.fontSize = 16;
        text.alignment = TextAnchor::MiddleLeft;
        text.color = Color::White();
        text.raycastTarget = false;
        return line;
    };
}

// Behind the panels, for the first scene only: the game's scene takes its place.
void Backdrop(Engine& engine) {
    auto& object = engine.CreateObject("Backdrop");
    object.AddComponent<Canvas>().sortingOrder = -1;
    auto& image = Node(engine, "Colour", object).AddComponent<Image>();
    image.color = BACKDROP;
    image.raycastTarget = false;
}

}  // namespace

void BuildFirstScene(Engine& engine) {
    auto& app = engine.CreateObject("PimApp");
    auto& manager = app.AddComponent<PimApp>();
    manager.gameID = GAME_ID;
    manager.debug = true;
    manager.icon = "PimApp/Icon";
    manager.buildVersion = BUILD_VERSION;
    app.AddComponent<Kelvo::Framework::Managers::StartUpRoad>();
    // The catalogs' last good copies, saved when the app quits.
    engine.CreateObject("PimCache", &app).AddComponent<Kelvo::Framework::Managers::PimCache>();
    UIRoot(engine, app);
    Console(engine, app);
    engine.CreateObject("SceneLoader").AddComponent<NextSceneLoader>();
    Backdrop(engine);
}

}  // namespace PimAppContent
