/*
 * Checks that key-value entries pass from one run of the app to the next through cache.txt. Each
 * call of the helper is a whole run with its own engine on the same temporary directory, so
 * nothing but the file links two runs. The first log line tells whether the file was found and
 * read.
 */
#include "core/PimApp.h"
#include "persistence/PimCache.h"
#include "support/EngineFixture.h"

#include <fstream>

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimCache;

class PimCacheTest : public ::testing::Test {
protected:
    Testing::TempDir dir;
    std::string CacheFile() const { return (dir.path() / "cache.txt").string(); }

    // One run of the app: an engine with a debug app manager and a PimCache object,
    // ended by quitting, which destroys the cache object and so saves it.
    template <class Fn>
    std::vector<std::string> Run(Fn&& body) {
        // The engine lives just for this call. The log is copied out after Quit, so lines written
        // while saving are included.
        Platform::Engine engine(Platform::EngineConfig{dir.path(), dir.path()});
        Testing::LogCapture log(engine.log());
        {
            auto scope = engine.Construct();
            engine.CreateObject("PimApp").AddComponent<PimApp>().debug = true;
            engine.CreateObject("PimCache").AddComponent<PimCache>();
        }
        body();
        engine.Quit();
        return log.Texts();
    }
};

TEST_F(PimCacheTest, ValuesSetInOneRunAreThereInTheNext) {
    auto first = Run([] {
        EXPECT_EQ(PimCache::GetString("Terms", "none"), "none");
        // The second lookup of the missing key uses another default and gets it back, which shows
        // that a miss does not store the default it returned.
        EXPECT_EQ(PimCache::GetString("Terms", ""), "");
        PimCache::SetString("Terms", "{\"s\":400}");
        PimCache::SetString("Terms", "{\"s\":400,\"terms\":\"Términos ✓\"}");
        PimCache::SetString("PrivacyPolicy", "línea 1\nлінія 2");
    });
    EXPECT_EQ(first.front(), "No cache found, creating a new one.");
    auto second = Run([] {
        EXPECT_EQ(PimCache::GetString("Terms", ""), "{\"s\":400,\"terms\":\"Términos ✓\"}");
        EXPECT_EQ(PimCache::GetString("PrivacyPolicy", ""), "línea 1\nлінія 2");
    });
    EXPECT_EQ(second.front(), "Cache found!");
}

// The cut-off JSON is treated as no entries at all, and lookups give their defaults. The broken
// file does not block saving: the value set in this run is read back in the next one.
TEST_F(PimCacheTest, ACorruptFileGivesAnEmptyMapAndIsOverwrittenAtTheNextSave) {
    std::ofstream(CacheFile()) << "{\"Terms\": tru";
    auto lines = Run([] {
        EXPECT_EQ(PimCache::GetString("Terms", "fallback"), "fallback");
        PimCache::SetString("Terms", "fresh");
    });
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front(), "Cache found!");
    Run([] { EXPECT_EQ(PimCache::GetString("Terms", ""), "fresh"); });
}

// SetString and GetString work without a PimCache object, but nothing then writes the entries out.
// The first engine ends with its block, and the second, on the same directory, finds no value for
// "k".
TEST_F(PimCacheTest, WithoutACacheObjectEntriesLastOnlyForTheRun) {
    {
        Platform::Engine engine(Platform::EngineConfig{dir.path(), dir.path()});
        PimCache::SetString("k", "v");
        EXPECT_EQ(PimCache::GetString("k", ""), "v");
        engine.Quit();
    }
    Platform::Engine engine(Platform::EngineConfig{dir.path(), dir.path()});
    EXPECT_EQ(PimCache::GetString("k", "gone"), "gone");
}
