/*
 * Builds the scene, the fake device and the canned replies that the recommendation tests share.
 * The constructor prepares the configuration, the random seed and an empty device, then Build
 * creates the objects and wires the same slots into the holder and the wrapper. A test then
 * describes its device with UseDevice or UseMakerApps, queues a reply, and calls FetchOnline or a
 * PimApp function. Names, Shown and RecommendationRequests read back the outcome. Replies and
 * device descriptions are put together as raw JSON text, so strings passed in must already be
 * valid inside it.
 */
#pragma once

#include "core/PimApp.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/PluginWrapper.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/FakeAndroidDevice.h"
#include "platform/backends/null/NullUrlOpener.h"
#include "platform/graphics/PngCodec.h"
#include "platform/input/UrlHandler.h"
#include "platform/random/Random.h"
#include "platform/toolkit/Image.h"
#include "support/ServiceFixture.h"
#include "ui/PimAppUI.h"
#include "web/PimComunications.h"

#include <fstream>
#include <string>
#include <vector>

// The local test servers, an app manager (game 7, diagnostic lines on), the service
// client, and a UI root with the recommendations panel: three slots shared by the online
// and the installed-app fill, the single slot, and the holder with both behaviours.
class RecommendationsFixture : public Testing::ServiceFixture {
protected:
    using PimApp = Kelvo::Framework::Managers::PimApp;
    using GameRecommendationsReceived = Kelvo::Framework::Managers::GameRecommendationsReceived;
    using PluginWrapper = Kelvo::Framework::Managers::PluginWrapper;
    using GameRecommendationsPanel = Kelvo::Framework::UI::GameRecommendationsPanel;
    using Text = Platform::Toolkit::Text;
    using Image = Platform::Toolkit::Image;
    using Button = Platform::Toolkit::Button;

    // Used both to register the answer and to count requests, so it must match the path the client
    // posts to, spelling included.
    static constexpr const char* RECOMMENDATIONS = "/wsmobile/v1/game/recomendations";
    // Tests spell out the names and links of three slots, so changing this number means changing
    // their expectations.
    static constexpr int SLOTS = 3;

    // Build sets these four; the objects belong to the engine and the fixture must not delete
    // them.
    PimApp* app = nullptr;
    GameRecommendationsReceived* holder = nullptr;
    PluginWrapper* wrapper = nullptr;
    GameRecommendationsPanel* panel = nullptr;
    // As a member initializer this runs before the constructor body, so the recording opener is in
    // place before Build creates a button. The handler owns the opener and this reference only
    // looks at it.
    Platform::NullUrlOpener& browser =
        Platform::UrlHandler::Of(engine).SetOpener(std::make_unique<Platform::NullUrlOpener>(engine.log()));
    Testing::TempDir deviceDir;
    // Points at the device set last; each UseDevice call hands the bridge a new one.
    Platform::Android::FakeAndroidDevice* device = nullptr;

    RecommendationsFixture() {
        // The slots' own actions; the parental gate before them is tested with the app's panel.
        std::ofstream(resourceDir.path() / "config" / "parental_gate.json") << R"({"enabled": false})";
        // A fixed seed makes random choices repeat from run to run.
        Platform::Random::Of(engine).Seed(1);
        // With no applications the fallback has nothing to offer, so a test that wants it must
        // call UseMakerApps first.
        UseDevice(R"({"applications":[]})");
        Build();
        engine.Step(0.0f);  // the panel's start step hides it
    }

    void Build() {
        // The construction scope stays open until Build returns, so the references between the
        // components are set before it closes.
        auto scope = engine.Construct();
        app = &engine.CreateObject("PimApp").AddComponent<PimApp>();
        app->gameID = 7;
        app->debug = true;
        engine.CreateObject("PimComunications").AddComponent<Kelvo::Framework::Managers::PimComunications>();
        auto& uiObject = engine.CreateObject("UI");
        auto& ui = uiObject.AddComponent<Kelvo::Framework::UI::PimAppUI>();
        auto& panelObject = engine.CreateObject("GameRecommendationsPanel", &uiObject);
        panel = &panelObject.AddComponent<GameRecommendationsPanel>();
        auto& content = engine.CreateObject("PanelRecomendations", &panelObject);
        panel->panelRecomendations = content;
        auto& holderObject = engine.CreateObject("GameRecommendations", &uiObject);
        holder = &holderObject.AddComponent<GameRecommendationsReceived>();
        wrapper = &holderObject.AddComponent<PluginWrapper>();
        for (int i = 0; i < SLOTS; ++i) {
            const auto slot = Slot(content, "Game " + std::to_string(i));
            // Both behaviours get the same objects, so the later fill overwrites the name and
            // button action of the earlier one. Only the holder receives the image, as it is the
            // one that shows downloaded pictures.
            holder->game.push_back({slot.go, slot.name, slot.image, slot.button});
            wrapper->game.push_back({slot.go, slot.name, slot.button});
        }
        const auto single = Slot(content, "OnlyOne");
        // The holder gets just the object, enough to hide it, while the wrapper also gets the name
        // and button it fills.
        holder->onlyOne = single.go;
        wrapper->onlyOne = {single.go, single.name, single.button};
        ui.gameRecommendationsReceived = holder;
        ui.gameRecommendationsPanel = panel;
    }

    // Describes the device behind the bridge; icons named in it are written beside it.
    void UseDevice(const std::string& json) {
        // The temporary stream is closed at the end of this statement, so the whole description is
        // on disk before the device is given its path. Truncating lets a later call replace an
        // earlier description.
        std::ofstream(deviceDir.path() / "device.json", std::ios::trunc) << json;
        device = &Platform::Android::AndroidBridge::Of(engine).SetDevice(
            std::make_unique<Platform::Android::FakeAndroidDevice>(engine.storage(), engine.log(),
                                                                   deviceDir.path() / "device.json"));
    }
    // A description of `count` maker apps "mx.kelvo.app<i>", labelled "App <i>", with
    // icons `size` pixels square when `size` is not 0.
    void UseMakerApps(int count, int size = 0, const std::string& more = "") {
        // UseMakerApps(2) describes mx.kelvo.app0 as "App 0" and mx.kelvo.app1 as "App 1", both
        // with an empty icon name. The text in `more` is appended right after the last app, so it
        // needs its own leading comma when count is above 0.
        std::string json = R"({"packageName":"mx.kelvo.pimapp.soundplay","applications":[)";
        for (int i = 0; i < count; ++i) {
            const std::string package = "mx.kelvo.app" + std::to_string(i);
            std::string icon;
            if (size > 0) {
                icon = package + ".png";
                // The app's index is its icon's shade, so tests can tell the icons apart; the cast
                // to one byte makes shades repeat from 256 apps on.
                WriteIcon(icon, size, static_cast<std::uint8_t>(i));
            }
            if (i > 0) json += ',';
            json += std::string(R"({"packageName":")") + package + R"(","label":"App )" + std::to_string(i) +
                    R"(","icon":")" + icon + R"("})";
        }
        UseDevice(json + more + "]}");
    }
    void WriteIcon(const std::string& name, int size, std::uint8_t shade) {
        Platform::Texture2D picture;
        picture.width = picture.height = size;
        picture.rgba.assign(static_cast<std::size_t>(size * size * 4), shade);
        std::string error;
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test carries on, marked as failed.
        ASSERT_TRUE(Platform::PngCodec::Write(deviceDir.path() / name, picture, error)) << error;
    }

    // The online reply with `count` games "Game <i>" linking to "https://store.example/<tag><i>".
    static std::string Reply(int count, const std::string& tag = "g", const std::string& picture = "") {
        // Reply(2, "a") lists "Game 0" and "Game 1" with links ending in a0 and a1 and the ids "0"
        // and "1" as strings. A count of 0 gives an empty list, and `picture` is the same for
        // every game.
        std::string json = R"({"s":1000,"m":"ok","list_recom":[)";
        for (int i = 0; i < count; ++i) {
            if (i > 0) json += ',';
            json += std::string(R"({"title":"Game )") + std::to_string(i) + R"(","imagename":")" + picture +
                    R"(","link_descarga":"https://store.example/)" + tag + std::to_string(i) + R"(","id":")" +
                    std::to_string(i) + R"("})";
        }
        return json + "]}";
    }
    // The server keeps one answer for the path as the tests use it: a later call decides what the
    // next fetch receives.
    void AnswerRecommendations(Testing::Reply reply) { service.Answer("POST", RECOMMENDATIONS, std::move(reply)); }
    std::size_t RecommendationRequests() const {
        std::size_t n = 0;
        // Filtering by path keeps other requests to the same server out of the count.
        for (const auto& r : service.Requests()) n += r.target == RECOMMENDATIONS ? 1 : 0;
        return n;
    }
    // Starts the online request and steps until no task waits on the network.
    void FetchOnline() {
        app->GetGameRecommendationsOnline();
        Settle();
    }
    void Settle() {
        // A reply that is held back keeps its task running, so tests with one must step with their
        // own condition instead.
        StepUntil([&] { return engine.tasks().runningCount() == 0; });
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Includes hidden slots, so it tells what was filled, not what is visible.
        for (const auto& slot : holder->game) names.push_back(slot.name->text);
        return names;
    }
    // Names of the slots shown, the single one last when shown.
    std::vector<std::string> Shown() const {
        // Looks at each object's own active flag, not its parents', so a slot counts as shown even
        // while the panel around it is hidden. The "only: " prefix tells the single slot from a
        // list slot holding the same app.
        std::vector<std::string> names;
        for (const auto& slot : holder->game)
            if (slot.go->activeSelf()) names.push_back(slot.name->text);
        if (wrapper->onlyOne.go->activeSelf()) names.push_back("only: " + wrapper->onlyOne.name->text);
        return names;
    }
    // Fires the click handlers directly, without going through input, so it doesn't matter whether
    // the button is visible.
    static void Press(const Button& button) { button.onClick.Emit(); }

private:
    struct Made {
        Platform::GameObject* go;
        Text* name;
        Image* image;
        Button* button;
    };
    // The image and the button sit together on one child and the label on another, so switching
    // the slot's top object on or off affects them together.
    Made Slot(Platform::GameObject& parent, const std::string& name) {
        auto& go = engine.CreateObject(name, &parent);
        auto& picture = engine.CreateObject("Picture", &go);
        auto& image = picture.AddComponent<Image>();
        auto& button = picture.AddComponent<Button>();
        auto& label = engine.CreateObject("Name", &go).AddComponent<Text>();
        return {&go, &label, &image, &button};
    }
};
