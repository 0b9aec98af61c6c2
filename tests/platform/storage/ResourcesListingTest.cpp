// Resource lookups by name and by listing, with the file kinds a folder can hold.
#include "platform/storage/Resources.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sys/stat.h>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Lookups run against real files in a fresh temporary folder, so links, folders and pipes appear
// as the file system presents them.
class ResourcesListing : public ::testing::Test {
protected:
    Testing::TempDir dir;
    // Built from dir.path(), so dir has to stay declared above it.
    Resources resources{dir.path()};

    void Put(const std::filesystem::path& file, const std::string& text = "x") {
        std::filesystem::create_directories((dir.path() / file).parent_path());
        std::ofstream(dir.path() / file) << text;
    }
};

TEST_F(ResourcesListing, ListsTheTextFilesOfAFolderByName) {
    Put("Languages/EN_LOGIN.xml");
    Put("Languages/ES_LOGIN.txt");
    Put("Languages/a.b.json");
    Put("Languages/picture.png");
    Put("Languages/noextension");
    Put("Languages/.txt");
    std::filesystem::create_directories(dir.path() / "Languages" / "folder.xml");
    Put("elsewhere/FR_LOGIN.xml");
    // A link counts by what it leads to: this one reaches a file and is listed as FR_LOGIN, the
    // next one leads nowhere, so DE_LOGIN is absent.
    std::filesystem::create_symlink(dir.path() / "elsewhere" / "FR_LOGIN.xml",
                                    dir.path() / "Languages" / "FR_LOGIN.xml");
    std::filesystem::create_symlink(dir.path() / "nowhere.xml", dir.path() / "Languages" / "DE_LOGIN.xml");
    // Names sort by character code, so capitals come before a.b, which loses just its last
    // extension. A leading dot starts no extension, so .txt has no text kind.
    EXPECT_THAT(resources.TextNamesIn("Languages"), ElementsAre("EN_LOGIN", "ES_LOGIN", "FR_LOGIN", "a.b"));
    EXPECT_THAT(resources.TextNamesIn("missing"), IsEmpty());
    EXPECT_THAT(resources.TextNamesIn("../" + dir.path().filename().string()), IsEmpty());
}

TEST_F(ResourcesListing, ANameTakesTheFirstTextKindThatIsAFile) {
    std::filesystem::create_directories(dir.path() / "sheet.txt");
    Put("sheet.xml", "xml");
    Put("sheet.json", "json");
    EXPECT_EQ(resources.LoadText("sheet"), "xml");
    // The caller's own order counts here: .json stands first and wins, although LoadText above
    // preferred the xml sheet.
    EXPECT_EQ(resources.Resolve("sheet", {".json", ".xml"}), dir.path() / "sheet.json");
    // Worked through, this path goes into a, back to the root and then one level above it, so
    // nothing is loaded.
    EXPECT_FALSE(resources.LoadText("a/../../sheet"));
    Put("..dots.xml", "dots");  // dots in a name are no way up
    EXPECT_EQ(resources.LoadText("..dots"), "dots");
}

TEST_F(ResourcesListing, TheExpectedKindIsLookedForFirstAndWinsOverTheOthers) {
    Put("sheet.txt", "txt");
    Put("sheet.xml", "xml");
    Put("only.json", "json");
    struct Case {
        const char* name;
        const char* firstExtension;
        FileRead::Outcome outcome;
        const char* bytes;
    };
    // The kind asked for first is a preference, not a filter: only.json is still found when .xml
    // was wanted.
    for (const auto& c :
         {Case{"sheet", ".xml", FileRead::Outcome::Read, "xml"}, Case{"sheet", "", FileRead::Outcome::Read, "txt"},
          Case{"sheet", ".png", FileRead::Outcome::Read, "txt"},  // no text kind: the usual order
          Case{"only", ".xml", FileRead::Outcome::Read, "json"}, Case{"none", ".xml", FileRead::Outcome::Missing, ""},
          Case{"../sheet", ".xml", FileRead::Outcome::Missing, ""}}) {
        const auto read = resources.ReadText(c.name, c.firstExtension);
        EXPECT_EQ(read.outcome, c.outcome) << c.name << c.firstExtension;
        EXPECT_EQ(read.bytes, c.bytes) << c.name << c.firstExtension;
    }
}

// A pipe under a text kind's name is no file: it neither holds the read up nor hides the next kind.
TEST_F(ResourcesListing, APipeIsNoResource) {
    // Opening a pipe for reading normally blocks until a writer comes, and none comes here, so a
    // lookup that opened it plainly would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);
    Put("pipe.xml", "xml");
    EXPECT_EQ(resources.LoadText("pipe"), "xml");
    EXPECT_EQ(resources.ReadText("pipe", ".txt").bytes, "xml");
}
