// Preferences write their file only when a value changes: start-up sets the same values
// again every time, and each write is an fsync.
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using namespace Platform;
using ::testing::Contains;
using ::testing::HasSubstr;

class PreferencesWrites : public Testing::EngineFixture {
protected:
    Preferences& prefs = engine.preferences();

    // Reads the raw text from the disk, past the preferences, which would answer from the values
    // they hold.
    std::string File() const {
        std::ifstream in(prefs.filePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Stands in for the file: a write would replace it.
    void PutMarker() const { std::ofstream(prefs.filePath()) << "marker"; }
};

TEST_F(PreferencesWrites, SettingTheValueAKeyHoldsWritesNothing) {
    prefs.SetString("R4V_lastLanguage", "UK");
    prefs.SetInt("count", 3);
    prefs.SetFloat("volume", 0.5);
    // From here the disk and the preferences differ: the values are still held, but the file has
    // only the marker.
    PutMarker();
    prefs.SetString("R4V_lastLanguage", "UK");
    prefs.SetInt("count", 3);
    prefs.SetFloat("volume", 0.5);
    EXPECT_EQ(File(), "marker");
}

TEST_F(PreferencesWrites, EveryChangeIsWritten) {
    struct Change {
        const char* what;
        std::function<void()> set;
    };
    prefs.SetString("language", "UK");
    prefs.SetInt("count", 3);
    // The order matters, as each change builds on those before: "count" goes from the number 3 to
    // the text "3" and then to the float 3.0. A change of kind alone must be written.
    const std::vector<Change> changes{
        {"a new value", [&] { prefs.SetString("language", "ES"); }},
        {"a new key", [&] { prefs.SetString("other", "UK"); }},
        {"the same text as another kind", [&] { prefs.SetString("count", "3"); }},
        {"the same number as another kind", [&] { prefs.SetFloat("count", 3.0); }},
        {"an empty text where none was", [&] { prefs.SetString("empty", ""); }},
    };
    for (const auto& change : changes) {
        // Put back before each change, so that every write is proved on its own.
        PutMarker();
        change.set();
        EXPECT_NE(File(), "marker") << change.what;
    }
    Engine again(EngineConfig{dataDir.path(), resourceDir.path()});
    // This was the first change, and markers have replaced the file several times since. It is
    // there because a write puts out all values, not just the one that changed.
    EXPECT_EQ(again.preferences().GetString("language"), "ES");
    EXPECT_EQ(again.preferences().GetFloat("count"), 3.0);
}

TEST_F(PreferencesWrites, AValueThatFailedToBeWrittenIsWrittenWhenSetAgain) {
    engine.storage().SimulateDiskFullAfter(0);
    prefs.SetString("R4V_lastLanguage", "UK");
    EXPECT_THAT(log.Texts(), Contains(HasSubstr("Preferences not saved")));
    engine.storage().SimulateDiskFullAfter(std::nullopt);
    // The same value again, this time with room on the disk. Comparing it only with the value set
    // before could skip the write, and the next start would not find it.
    prefs.SetString("R4V_lastLanguage", "UK");
    Engine again(EngineConfig{dataDir.path(), resourceDir.path()});
    EXPECT_EQ(again.preferences().GetString("R4V_lastLanguage"), "UK");
}
