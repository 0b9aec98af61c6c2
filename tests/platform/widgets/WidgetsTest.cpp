/*
 * Checks the widgets by calling them directly: scrolling with momentum, clamped values, sprite
 * atlases read from JSON files, and labels that follow the chosen language. The fixture supplies a
 * fresh engine, a temporary resource folder and a log whose texts are compared word for word.
 * Files must be written before the atlas is loaded, and scrolling advances only as frames are
 * stepped.
 */
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetLocalization.h"
#include "platform/widgets/WidgetLocalize.h"
#include "platform/widgets/WidgetPanel.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>

using namespace Platform;
using ::testing::ElementsAre;

class Widgets : public Testing::EngineFixture {};

TEST_F(Widgets, AWheelRequestTravelsItsFactorWithMomentumAndStopsAtTheEnds) {
    auto& scroll = engine.CreateObject("View").AddComponent<ScrollView>();
    scroll.viewWidth = 1000;
    scroll.contentWidth = 1200;
    scroll.Scroll(10.0f);  // 80 px
    engine.Step(0.1f);
    // The part still to travel shrinks by the factor e per 0.1 s, so one such frame covers about
    // 63 percent: some 50.6 of the 80 px.
    EXPECT_NEAR(scroll.scrollX(), 80.0f * (1.0f - std::exp(-1.0f)), 1e-3);
    Frames(30, 0.1f);
    EXPECT_NEAR(scroll.scrollX(), 80.0f, 0.02f);
    // Asks for 800 px, but the content is only 1200 - 1000 = 200 px wider than the view.
    scroll.Scroll(100.0f);
    Frames(30, 0.1f);
    EXPECT_FLOAT_EQ(scroll.scrollX(), 200.0f);
    // Travel beyond the end is dropped, not saved up; otherwise a later scroll back would first
    // have to work it off.
    EXPECT_FLOAT_EQ(scroll.pendingTravel(), 0.0f);
    scroll.Scroll(-1000.0f);
    Frames(30, 0.1f);
    EXPECT_FLOAT_EQ(scroll.scrollX(), 0.0f);
}

TEST_F(Widgets, SliderAndPanelKeepTheirValuesBetweenZeroAndOne) {
    GameObject& o = engine.CreateObject("Bar");
    auto& slider = o.AddComponent<Slider>();
    auto& panel = o.AddComponent<WidgetPanel>();
    std::vector<float> heard;
    auto c = slider.onChange().Connect([&](float v) { heard.push_back(v); });
    for (float v : {0.25f, 0.25f, 1.5f, -2.0f, NAN}) slider.SetValue(v);
    // Five calls, three notices: the repeated 0.25 is no change, 1.5 and -2 are heard as the
    // clamped 1 and 0, and NaN is ignored.
    EXPECT_THAT(heard, ElementsAre(0.25f, 1.0f, 0.0f));
    panel.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
    panel.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(panel.alpha(), 0.0f);
}

TEST_F(Widgets, ASpriteWidgetShowsAtlasSpritesByNameAndTakesTheirPixelSize) {
    std::filesystem::create_directories(resourceDir.path() / "sprites");
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before it is loaded.
    std::ofstream(resourceDir.path() / "sprites/dog.json")
        << R"({"texture":"sprites/dog","sprites":[{"name":"dog_0","x":0,"y":0,"width":96,"height":80},)"
        << R"({"name":"dog_1","x":96,"y":0,"width":90,"height":84}]})";
    std::ofstream(resourceDir.path() / "sprites/bad.json") << R"({"texture":"x","sprites":[{"name":"a"}]})";
    auto& sprite = engine.CreateObject("Dog").AddComponent<SpriteWidget>();
    sprite.atlas = SpriteAtlas::Load(engine.resources(), "sprites/dog", engine.log());
    ASSERT_TRUE(sprite.atlas);
    EXPECT_TRUE(sprite.SetSpriteName("dog_1"));
    // An unknown name is refused and leaves the sprite chosen before in place.
    EXPECT_FALSE(sprite.SetSpriteName("cat_0"));
    EXPECT_EQ(sprite.spriteName(), "dog_1");
    sprite.MakePixelPerfect();
    EXPECT_EQ(sprite.size, (Vector2{90, 84}));

    EXPECT_FALSE(SpriteAtlas::Load(engine.resources(), "sprites/bad", engine.log()));
    EXPECT_FALSE(SpriteAtlas::Load(engine.resources(), "sprites/none", engine.log()));
    // The list is exact, so the good atlas and the refused sprite name must not have logged
    // anything.
    EXPECT_THAT(log.Texts(), ElementsAre("Sprite atlas 'sprites/bad' couldn't be loaded: sprite 'a' has no size",
                                         "Sprite atlas 'sprites/none' couldn't be loaded: no such resource"));
}

TEST_F(Widgets, ASpriteThatNoPictureCanHoldIsRefused) {
    std::filesystem::create_directories(resourceDir.path() / "sprites");
    // Two cuts start at a negative place. The other two overflow a 32-bit int once the size is
    // added: 2147483600 + 96 is 49 more than the largest value.
    for (const char* cut :
         {R"("x":-1,"y":0)", R"("x":0,"y":-8)", R"("x":2147483647,"y":0)", R"("x":0,"y":2147483600)"}) {
        std::ofstream(resourceDir.path() / "sprites/far.json", std::ios::trunc)
            << R"({"texture":"sprites/far","sprites":[{"name":"a",)" << cut << R"(,"width":96,"height":96}]})";
        // The log is emptied for each cut, so the message checked below belongs to this one.
        log.Clear();
        EXPECT_FALSE(SpriteAtlas::Load(engine.resources(), "sprites/far", engine.log())) << cut;
        EXPECT_THAT(log.Texts(),
                    ElementsAre("Sprite atlas 'sprites/far' couldn't be loaded: sprite 'a' lies outside any picture"))
            << cut;
    }
}

TEST_F(Widgets, LabelLanguagesListTheirNamesInOrderAndFallBackToTheKey) {
    auto& l10n = WidgetLocalization::Of(engine);
    EXPECT_FALSE(l10n.knownLanguages());
    l10n.AddLanguage("English", {{"Play", "Play"}});
    l10n.AddLanguage("Spanish", {{"Play", "Jugar"}});
    int changes = 0;
    // Connected after the languages were added, so that only the SetLanguage calls are counted;
    // the second call names the current language and stays silent.
    auto c = l10n.changed().Connect([&] { ++changes; });
    l10n.SetLanguage("Spanish");
    l10n.SetLanguage("Spanish");
    EXPECT_THAT(*l10n.knownLanguages(), ElementsAre("English", "Spanish"));
    EXPECT_EQ(l10n.Get("Play"), "Jugar");
    // No language has this key, so the key itself comes back and a label still shows something
    // readable.
    EXPECT_EQ(l10n.Get("Stop"), "Stop");
    EXPECT_EQ(changes, 1);
}

TEST_F(Widgets, ALocalizedLabelFollowsTheLanguageWhileItIsActive) {
    auto& l10n = WidgetLocalization::Of(engine);
    l10n.AddLanguage("English", {{"Modes", "Modes"}});
    l10n.AddLanguage("Spanish", {{"Modes", "Modos"}});
    l10n.SetLanguage("Spanish");
    GameObject* button = nullptr;
    WidgetLabel* label = nullptr;
    {
        auto scene = engine.Construct();  // as a scene is built: the key is set before activation
        button = &engine.CreateObject("Labels");
        label = &button->AddComponent<WidgetLabel>();
        button->AddComponent<WidgetLocalize>().key = "Modes";
    }
    // The object becomes active when the scope above closes, and the label has its translated text
    // from then on.
    EXPECT_EQ(label->text, "Modos");
    l10n.SetLanguage("English");
    EXPECT_EQ(label->text, "Modes");
    button->SetActive(false);
    l10n.SetLanguage("Spanish");
    // An inactive label misses the change. Activation below must look up the current language
    // itself, as no further change is announced.
    EXPECT_EQ(label->text, "Modes");
    button->SetActive(true);
    EXPECT_EQ(label->text, "Modos");
}
