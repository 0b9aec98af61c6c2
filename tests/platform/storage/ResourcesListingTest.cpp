// Resource lookups by name and by listing, with the file kinds a folder can hold.
#include "platform/storage/Resources.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ResourcesListing : public ::testing::Test {
protected:
    Testing::TempDir dir;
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
    std::filesystem::create_symlink(dir.path() / "elsewhere" / "FR_LOGIN.xml",
                                    dir.path() / "Languages" / "FR_LOGIN.xml");
    std::filesystem::create_symlink(dir.path() / "nowhere.xml", dir.path() / "Languages" / "DE_LOGIN.xml");
    EXPECT_THAT(resources.TextNamesIn("Languages"), ElementsAre("EN_LOGIN", "ES_LOGIN", "FR_LOGIN", "a.b"));
    EXPECT_THAT(resources.TextNamesIn("missing"), IsEmpty());
    EXPECT_THAT(resources.TextNamesIn("../" + dir.path().filename().string()), IsEmpty());
}

TEST_F(ResourcesListing, ANameTakesTheFirstTextKindThatIsAFile) {
    std::filesystem::create_directories(dir.path() / "sheet.txt");
    Put("sheet.xml", "xml");
    Put("sheet.json", "json");
    EXPECT_EQ(resources.LoadText("sheet"), "xml");
    EXPECT_EQ(resources.Resolve("sheet", {".json", ".xml"}), dir.path() / "sheet.json");
    EXPECT_FALSE(resources.LoadText("a/../../sheet"));
    Put("..dots.xml", "dots");  // dots in a name are no way up
    EXPECT_EQ(resources.LoadText("..dots"), "dots");
}
