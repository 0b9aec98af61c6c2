#include "support/EngineFixture.h"

#include <fstream>

using namespace Platform;

class PreferencesTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirTypes) {
    {
        Engine first(EngineConfig{dir.path(), dir.path()});
        auto& prefs = first.preferences();
        prefs.SetString("R4V_lastLanguage", "UK");
        prefs.SetInt("count", 3);
        prefs.SetFloat("volume", 0.5);
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
    }
    Engine second(EngineConfig{dir.path(), dir.path()});
    auto& prefs = second.preferences();
    EXPECT_EQ(prefs.GetString("R4V_lastLanguage"), "UK");
    EXPECT_EQ(prefs.GetInt("count"), 3);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5);
    EXPECT_FALSE(prefs.HasKey("gone"));
    EXPECT_EQ(prefs.GetString("count", "fallback"), "fallback");  // stored as a number
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
}

TEST_F(PreferencesTest, AnUnreadableFileStartsEmptyWithAWarning) {
    { std::ofstream(dir.path() / "preferences.json") << "{not json"; }
    Engine engine(EngineConfig{dir.path(), dir.path()});
    EXPECT_FALSE(engine.preferences().HasKey("anything"));
    engine.preferences().SetString("k", "v");
    Engine again(EngineConfig{dir.path(), dir.path()});
    EXPECT_EQ(again.preferences().GetString("k"), "v");
}

TEST(ResourcesTest, LoadsByNameWithoutExtensionAndStaysInsideItsFolder) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Languages");
    std::ofstream(dir.path() / "Languages" / "ES_LOGIN_PANEL.xml") << "<entries/>";
    std::ofstream(dir.path() / "secret.txt") << "outside";
    Resources resources(dir.path() / "Languages");
    EXPECT_EQ(resources.LoadText("ES_LOGIN_PANEL"), "<entries/>");
    EXPECT_FALSE(resources.LoadText("EN_LOGIN_PANEL"));
    EXPECT_FALSE(resources.LoadText("../secret"));
    EXPECT_FALSE(resources.LoadText((dir.path() / "secret").string()));
    EXPECT_FALSE(resources.LoadText(""));
}
