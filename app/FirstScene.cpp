#include "app/FirstScene.h"

#include "app/RecommendationsPanelBuilder.h"
#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "platform/audio/AudioFile.h"
#include "platform/engine/Engine.h"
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
#include "ui/PimAppSplash.h"
#include "ui/PimAppUI.h"

#include <string>

namespace PimAppContent {

namespace {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimDebug;
using Kelvo::Framework::UI::AlertPanel;
using Kelvo::Framework::UI::PanelBase;
using Kelvo::Framework::UI::PimAppSplash;
using Kelvo::Framework::UI::PimAppUI;
using Platform::Color;
using Platform::Engine;
using Platform::GameObject;
using Platform::TextAnchor;
using Platform::Vector2;
using namespace Platform::Toolkit;

constexpr Color PANEL_COLOR{0.98f, 0.96f, 1.0f, 1.0f};
constexpr Color MAKER_MAGENTA = PimAppSplash::CAPTION_COLOR;

std::shared_ptr<Platform::AudioClip> Sound(Engine& engine, const std::string& name) {
    return Platform::AudioFile::Load(engine.resources(), "PimApp/" + name, engine.log());
}

GameObject& Node(Engine& engine, const std::string& name, GameObject& parent) {
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

GameObject& Placed(Engine& engine, const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

Text& Label(Engine& engine, const std::string& name, GameObject& parent, const std::string& text, int fontSize) {
    auto& label = Node(engine, name, parent).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

// A panel: a centred card that takes the pointer, an interaction group for its controls,
// and a content object that its own issue fills.
template <class P = PanelBase>
P& Panel(Engine& engine, GameObject& root, const std::string& name) {
    auto& object = Placed(engine, name, root, {0.5f, 0.5f}, {0, 0}, {820, 560});
    object.AddComponent<Image>().color = PANEL_COLOR;
    object.AddComponent<InteractionGroup>();
    auto& panel = object.AddComponent<P>();
    panel.showAudioCLip = Sound(engine, "PanelOpen");
    panel.hideAudioClip = Sound(engine, "PanelClose");
    return panel;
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

void UIRoot(Engine& engine, GameObject& app) {
    auto& object = engine.CreateObject("PimAppUI", &app);
    object.AddComponent<Canvas>();
    auto& root = object.AddComponent<PimAppUI>();

    auto& dimmer = Node(engine, "BackgroundDimmer", object);
    root.backdroundDimmer = dimmer.AddComponent<Image>();
    root.backdroundDimmer->color = Color::Black(0.0f);
    dimmer.SetActive(false);

    root.loginPanel = Panel(engine, object, "LoginPanel");
    root.activeSessionPanel = Panel(engine, object, "ActiveSessionPanel");
    root.registerPanel = Panel(engine, object, "RegisterPanel");
    root.privacyPolicyPanel = Panel(engine, object, "TermsAndPrivacyPanel");
    root.resetPasswordPanel = Panel(engine, object, "PasswordResetPanel");
    for (const char* name : {"PasswordResetMethod1Panel", "PasswordResetMethod2Panel", "PasswordResetNewPasswordPanel"})
        Panel(engine, object, name);
    root.trophiesPanel = Panel(engine, object, "TrophiesPanel");
    root.versionUpdatePanel = Panel(engine, object, "VersionUpdatePanel");
    BuildRecommendations(engine, object, root);
    root.alertPanel = Alert(engine, object);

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

}  // namespace

void BuildFirstScene(Engine& engine) {
    auto& app = engine.CreateObject("PimApp");
    auto& manager = app.AddComponent<PimApp>();
    manager.gameID = 1;
    UIRoot(engine, app);
    Console(engine, app);
}

}  // namespace PimAppContent
