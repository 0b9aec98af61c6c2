/*
 * Checks what is read back from disk: preferences written by one engine and read by the next, and
 * resource texts loaded from a single folder. A restart is played by building a further Engine on
 * the same temporary directory. Broken JSON and failing reads are told apart: the first gives an
 * empty store that later changes replace, the second must not cost the values the file still
 * holds.
 */
#include "support/EngineFixture.h"
#include "support/FailingReads.h"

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
    // The first engine is gone by now, so these values can come only from the file.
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
    // The engine that set the value still runs, so the change must reach the file without waiting
    // for its shutdown.
    Engine again(EngineConfig{dir.path(), dir.path()});
    EXPECT_EQ(again.preferences().GetString("k"), "v");
}

TEST_F(PreferencesTest, AFailedReadLosesNoValueAtTheNextChange) {
    {
        Engine first(EngineConfig{dir.path(), dir.path()});
        first.preferences().SetString("R4V_lastLanguage", "UK");
        first.preferences().SetInt("count", 3);
        first.preferences().SetString("old", "x");
    }
    Storage storage(dir.path());
    Log log;
    Testing::LogCapture lines(log);
    // Two reads fail: the one in the constructor below and the one SetInt causes. The read at
    // DeleteKey then gets through.
    storage.SetFaultPoint(Testing::FailingReads("/preferences.json", 2));
    Preferences prefs(storage, log);
    EXPECT_FALSE(prefs.HasKey("R4V_lastLanguage"));
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(lines.Lines()[0].text.find("preferences.json"), std::string::npos) << lines.Lines()[0].text;

    prefs.SetInt("count", 4);  // the file still cannot be read: it stays as it is
    EXPECT_EQ(Engine(EngineConfig{dir.path(), dir.path()}).preferences().GetInt("count"), 3);
    prefs.DeleteKey("old");  // it reads now: what was there and what changed since are merged
    prefs.SetFloat("volume", 0.5);

    // The merge takes the language from the file, sets count to 4 over the file's 3, and drops
    // old.
    Engine again(EngineConfig{dir.path(), dir.path()});
    EXPECT_EQ(again.preferences().GetString("R4V_lastLanguage"), "UK");
    EXPECT_EQ(again.preferences().GetInt("count"), 4);
    EXPECT_FALSE(again.preferences().HasKey("old"));
    EXPECT_EQ(again.preferences().GetFloat("volume"), 0.5);
    EXPECT_EQ(prefs.GetString("R4V_lastLanguage"), "UK");
}

TEST_F(PreferencesTest, AReadErrorAtEngineStartReachesTheFirstLogSink) {
    { Engine(EngineConfig{dir.path(), dir.path()}).preferences().SetString("R4V_lastLanguage", "UK"); }
    // The fault goes in with the configuration because the preferences are read during
    // construction. No sink is attached at that time, so the log has to hold the line until
    // LogCapture comes.
    Engine engine(EngineConfig{dir.path(), dir.path(), Testing::FailingReads("/preferences.json")});
    Testing::LogCapture lines(engine.log());
    ASSERT_EQ(lines.Lines().size(), 1u);
    EXPECT_EQ(lines.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(lines.Lines()[0].text.find("Preferences could not be read"), std::string::npos) << lines.Lines()[0].text;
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
    // An absolute path replaces the folder when joined to it with the path operator /, so it is
    // tried apart from the dotted one.
    EXPECT_FALSE(resources.LoadText((dir.path() / "secret").string()));
    EXPECT_FALSE(resources.LoadText(""));
}
