/*
 * Fills the recommendation slots from the apps installed on a simulated device and checks what the
 * slots show, what a press launches and what is logged. GetRecommendationsOffline reads the device
 * into appData and arranges the apps found; LoadRecommendationsOffline arranges the same appData
 * again without another read. A successful read is kept, so a test describes its device before the
 * first fill, and replacing the device afterwards affects launches but not the list. One app goes
 * to the single slot, two or more go to the shared slots in random order.
 */
#include "RecommendationsFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

using InstalledAppRecommendations = RecommendationsFixture;

TEST_F(InstalledAppRecommendations, WithoutMakerAppsEverySlotStaysHidden) {
    UseDevice(R"({"applications":[{"packageName":"com.example.chess","label":"Chess"}]})");
    // Switched on beforehand so that the empty result proves the fill hides the single slot, not
    // that it was hidden already.
    wrapper->onlyOne.go->SetActive(true);
    wrapper->GetRecommendationsOffline();
    EXPECT_TRUE(wrapper->DataCollected());
    EXPECT_FALSE(wrapper->AvailableRecommendationsOffline());
    EXPECT_THAT(Shown(), IsEmpty());
}

TEST_F(InstalledAppRecommendations, OneMakerAppShowsTheSingleSlotWhichLaunchesIt) {
    UseMakerApps(1, 48);
    wrapper->GetRecommendationsOffline();
    EXPECT_THAT(Shown(), ElementsAre("only: App 0"));
    // The wrapper's slot carries no image of its own; the picture is the Image component on the
    // button's object.
    const auto* icon = wrapper->onlyOne.button->gameObject().GetComponent<Image>();
    ASSERT_NE(icon->texture, nullptr);
    EXPECT_EQ(icon->texture->width, 48);
    EXPECT_EQ(icon->color, Platform::Color::White());
    Press(*wrapper->onlyOne.button);
    EXPECT_THAT(device->launched(), ElementsAre("mx.kelvo.app0"));
}

// The loop looks at 20 arrangements: the one from GetRecommendationsOffline and the first 19
// rearrangements. With both orders equally likely, missing one would have odds of 2 in 2^20, and
// the fixture's fixed seed makes the outcome repeatable.
TEST_F(InstalledAppRecommendations, TwoAppsFillTheFirstTwoSlotsInRandomOrder) {
    UseMakerApps(2);
    std::set<std::vector<std::string>> orders;
    wrapper->GetRecommendationsOffline();
    for (int fill = 0; fill < 20; ++fill) {
        EXPECT_TRUE(holder->game[0].go->activeSelf() && holder->game[1].go->activeSelf());
        // Two apps leave the third slot over; it has to be hidden, or it would show the text it
        // was built with.
        EXPECT_FALSE(holder->game[2].go->activeSelf());
        EXPECT_FALSE(wrapper->onlyOne.go->activeSelf());
        orders.insert(Shown());
        wrapper->LoadRecommendationsOffline();
    }
    EXPECT_THAT(orders, UnorderedElementsAre(ElementsAre("App 0", "App 1"), ElementsAre("App 1", "App 0")));
}

TEST_F(InstalledAppRecommendations, MoreAppsThanSlotsShowADifferentRandomSubsetEachFill) {
    UseMakerApps(5);
    wrapper->GetRecommendationsOffline();
    std::set<std::vector<std::string>> arrangements;
    for (int fill = 0; fill < 30; ++fill) {
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 3u);
        // A set drops duplicates, so three shown names must still be three after the conversion.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << "an app shown twice";
        arrangements.insert(shown);
        wrapper->LoadRecommendationsOffline();
    }
    // Five apps in three slots allow 5 x 4 x 3 = 60 ordered arrangements. Thirty are looked at, so
    // asking for more than 10 leaves room for repeats yet fails if the fill merely rotates a fixed
    // list.
    EXPECT_GT(arrangements.size(), 10u);
    EXPECT_EQ(wrapper->appData.size(), 5u);  // scanned once, rearranged since
}

// The first fill also scans and the second does not, so equal results need two things: the scan
// leaves the random sequence alone, and arranging starts from appData's own order instead of the
// previous arrangement. Shuffling appData in place would break this.
TEST_F(InstalledAppRecommendations, TheSameSeedArrangesTheSameWay) {
    UseMakerApps(5);
    Platform::Random::Of(engine).Seed(42);
    wrapper->GetRecommendationsOffline();
    const auto first = Shown();
    Platform::Random::Of(engine).Seed(42);
    wrapper->LoadRecommendationsOffline();
    EXPECT_EQ(Shown(), first);
}

TEST_F(InstalledAppRecommendations, ThisAppAndSystemAppsNeverAppear) {
    UseDevice(R"({"packageName":"mx.kelvo.pimapp.soundplay","applications":[
        {"packageName":"mx.kelvo.pimapp.soundplay","label":"Myself"},
        {"packageName":"mx.kelvo.system.updater","label":"Updater","system":true},
        {"packageName":"com.example.mx.kelvo.fan","label":"Fan"},
        {"packageName":"org.other","label":"Other"},
        {"packageName":"mx.kelvo.colors","label":"Colores"}]})");
    wrapper->GetRecommendationsOffline();
    // Five entries go in. This app itself, the system app and org.other drop out, which leaves
    // two, in the order the device lists them.
    ASSERT_EQ(wrapper->appData.size(), 2u);
    EXPECT_EQ(wrapper->appData[0].paqName, "com.example.mx.kelvo.fan");  // contains the maker's name
    EXPECT_EQ(wrapper->appData[1].paqName, "mx.kelvo.colors");
}

// Three apps are filled in five times. If a fill added its press action without removing the one
// before, this single press would launch five times.
TEST_F(InstalledAppRecommendations, AfterSeveralFillsOnePressLaunchesOnce) {
    UseMakerApps(3);
    wrapper->GetRecommendationsOffline();
    for (int i = 0; i < 4; ++i) wrapper->LoadRecommendationsOffline();
    Press(*wrapper->game[2].button);
    EXPECT_THAT(device->launched(), ElementsAre(wrapper->downloadLink[2]));
}

// Both fills write to the same buttons, so each has to withdraw the other's action. The sequence
// is online, installed, online: the first press may launch but not browse, the second may browse
// but not launch, which is why the launch count stays at 1.
TEST_F(InstalledAppRecommendations, OnlineAndInstalledFillsReplaceEachOthersPressAction) {
    UseMakerApps(3);
    AnswerRecommendations({200, Reply(3)});
    FetchOnline();
    wrapper->GetRecommendationsOffline();
    Press(*holder->game[0].button);
    EXPECT_THAT(browser.opened(), IsEmpty());
    EXPECT_EQ(device->launched().size(), 1u);
    FetchOnline();
    Press(*holder->game[0].button);
    EXPECT_THAT(browser.opened(), ElementsAre("https://store.example/g0"));
    EXPECT_EQ(device->launched().size(), 1u);
}

TEST_F(InstalledAppRecommendations, APressBindingOfTheSceneStays) {
    int sceneBinding = 0;
    // The returned handle is a temporary; Release lets the binding outlive it. The fills may
    // disconnect their own action but must not empty the button's whole list of listeners.
    holder->game[0].button->onClick.Connect([&] { ++sceneBinding; }).Release();
    UseMakerApps(3);
    wrapper->GetRecommendationsOffline();
    wrapper->LoadRecommendationsOffline();
    Press(*holder->game[0].button);
    EXPECT_EQ(sceneBinding, 1);
    EXPECT_EQ(device->launched().size(), 1u);
}

TEST_F(InstalledAppRecommendations, AnAppWithoutALaunchIntentLaunchesNothingAndSaysSo) {
    // The extra entry starts with a comma because it is appended directly after the last generated
    // app.
    UseMakerApps(1, 0, R"(,{"packageName":"mx.kelvo.service","label":"Service","launchable":false})");
    wrapper->GetRecommendationsOffline();
    // The two apps land in random slots, so the service is looked up by package name. It sits in
    // one slot, hence one call to ShowApps and exactly one log line.
    for (int i = 0; i < 3; ++i) {
        if (wrapper->downloadLink[static_cast<std::size_t>(i)] == "mx.kelvo.service") wrapper->ShowApps(i);
    }
    EXPECT_THAT(device->launched(), IsEmpty());
    EXPECT_THAT(log.Lines(), ElementsAre(Testing::LogCapture::Line{Platform::LogLevel::Error, "Error open the app"}));

    // The same failed launch is repeated to show that this message depends on debug, unlike the
    // scan errors tested further down.
    app->debug = false;
    log.Clear();
    for (int i = 0; i < 3; ++i)
        if (wrapper->downloadLink[static_cast<std::size_t>(i)] == "mx.kelvo.service") wrapper->ShowApps(i);
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(InstalledAppRecommendations, AnAppGoneBeforeItsLaunchIsSaid) {
    UseMakerApps(1);
    wrapper->GetRecommendationsOffline();
    // The earlier scan stays in the wrapper, so slot 0 still names mx.kelvo.app0 while the new
    // device no longer has it. The device pointer now refers to the new device, whose launch list
    // starts empty.
    UseDevice(R"({"applications":[]})");
    wrapper->ShowApps(0);
    EXPECT_THAT(device->launched(), IsEmpty());
    EXPECT_THAT(log.Texts(), ElementsAre("Error open the app"));
}

TEST_F(InstalledAppRecommendations, AnAppWhoseDetailsFailIsSkippedAndLogged) {
    // Two entries fail during the scan in different ways: one raises a not-found exception, the
    // other names an icon file that does not exist. Neither may stop the scan from reaching the
    // third.
    UseDevice(R"({"applications":[
        {"packageName":"mx.kelvo.gone","label":"Gone","removedDuringScan":true},
        {"packageName":"mx.kelvo.noicon","label":"No icon","icon":"missing.png"},
        {"packageName":"mx.kelvo.colors","label":"Colores"}]})");
    app->debug = false;  // logged whatever debug says
    wrapper->GetRecommendationsOffline();
    ASSERT_EQ(wrapper->appData.size(), 1u);
    EXPECT_EQ(wrapper->appData[0].gameName, "Colores");
    const auto lines = log.Lines();
    // Stops the test here if a line is missing, since the checks below index both. The lines come
    // in the order of the device's entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, Platform::LogLevel::Error);
    EXPECT_EQ(lines[0].text,
              "android.content.pm.PackageManager$NameNotFoundException: mx.kelvo.gone "
              "[Kelvo.Framework.Managers.PluginWrapper on 'GameRecommendations']");
    EXPECT_THAT(lines[1].text, HasSubstr("Icon of mx.kelvo.noicon cannot be read from"));
    // With two of three apps skipped, one is left, so the single slot is used.
    EXPECT_THAT(Shown(), ElementsAre("only: Colores"));
}

TEST_F(InstalledAppRecommendations, AnIconThatIsNoPictureLeavesTheAppWithoutOne) {
    // The file exists and begins with the PNG signature, so reading it succeeds and decoding
    // fails. Unlike a missing icon file, this keeps the app in the list.
    std::ofstream(deviceDir.path() / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    UseDevice(R"({"applications":[{"packageName":"mx.kelvo.colors","label":"Colores","icon":"broken.png"}]})");
    wrapper->GetRecommendationsOffline();
    ASSERT_EQ(wrapper->appData.size(), 1u);
    EXPECT_EQ(wrapper->appData[0].icon, nullptr);
    // The clear colour keeps an Image without a texture from being drawn as a plain block.
    EXPECT_EQ(wrapper->onlyOne.button->gameObject().GetComponent<Image>()->color, Platform::Color::Clear());
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("Icon of mx.kelvo.colors couldn't be decoded: ")));
    EXPECT_THAT(Shown(), ElementsAre("only: Colores"));
}

TEST_F(InstalledAppRecommendations, AnUnreadableDescriptionShowsNothingAndTheNextFillAsksAgain) {
    // The JSON stops inside the array. A failed read must leave DataCollected false, because that
    // flag is what lets a later fill scan again.
    UseDevice(R"({"applications":[)");
    wrapper->onlyOne.go->SetActive(true);
    wrapper->GetRecommendationsOffline();
    EXPECT_FALSE(wrapper->DataCollected());
    EXPECT_FALSE(wrapper->AvailableRecommendationsOffline());
    EXPECT_THAT(Shown(), IsEmpty());
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("device.json is not valid")));

    UseMakerApps(1);
    app->GetRecommendationsOffline();
    EXPECT_THAT(Shown(), ElementsAre("only: App 0"));
}

TEST_F(InstalledAppRecommendations, ThousandsOfAppsAreScannedOnce) {
    std::string json = R"({"applications":[)";
    // Every hundredth package gets the maker's prefix: i = 0, 100, ... 4900, which is 50 of the
    // 5000.
    for (int i = 0; i < 5000; ++i)
        json += (i > 0 ? "," : "") + std::string(R"({"packageName":")") +
                (i % 100 == 0 ? "mx.kelvo.a" : "com.other.a") + std::to_string(i) + R"(","label":"A )" +
                std::to_string(i) + R"("})";
    UseDevice(json + "]}");
    app->GetRecommendationsOffline();
    EXPECT_EQ(wrapper->appData.size(), 50u);
    EXPECT_EQ(Shown().size(), 3u);
    UseDevice(R"({"applications":[)");  // a second scan would fail: there is none
    app->GetRecommendationsOffline();
    EXPECT_EQ(Shown().size(), 3u);
    EXPECT_THAT(log.Texts(), IsEmpty());
}

// The scan leaves icons undecoded, and a fill decodes those of the apps it puts in a slot. The
// texture is then kept in appData, so later fills share it.
TEST_F(InstalledAppRecommendations, AnIconIsDecodedOnceWhenItIsFirstShown) {
    UseMakerApps(5, 16);
    wrapper->GetRecommendationsOffline();
    const auto decoded = [&] {
        std::size_t n = 0;
        for (const auto& app : wrapper->appData) n += app.icon != nullptr ? 1 : 0;
        return n;
    };
    EXPECT_EQ(decoded(), 3u);  // the apps shown, no more
    // Maps an app's label to the texture first seen for it. Comparing addresses, not pixels, is
    // what reveals a second decode, as its result would look the same.
    std::map<std::string, const Platform::Texture2D*> first;
    for (int fill = 0; fill < 20; ++fill) {
        wrapper->LoadRecommendationsOffline();
        for (const auto& slot : holder->game) {
            const auto* texture = slot.image->texture.get();
            ASSERT_NE(texture, nullptr);
            auto [it, added] = first.try_emplace(slot.name->text, texture);
            EXPECT_EQ(it->second, texture) << "decoded again: " << slot.name->text;
        }
    }
    // Relies on the 21 fills having shown all five apps at least once. An app misses one fill with
    // odds of 2 in 5, so missing all of them is negligible.
    EXPECT_EQ(decoded(), 5u);
}
