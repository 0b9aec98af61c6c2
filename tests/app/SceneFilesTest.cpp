// The app's scene files against the app's components and resources.
#include "app/AppComponents.h"
#include "localization/KelvoLanguage.h"
#include "platform/engine/Engine.h"
#include "platform/prefab/PrefabError.h"
#include "platform/prefab/SceneFile.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>

#include <string>

namespace {

using Kelvo::Framework::Localization::KelvoLanguage;
using Platform::Prefab::PrefabError;
using Platform::Prefab::SceneFile;

class AppSceneFiles : public ::testing::Test {
protected:
    Testing::TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), Platform::Resources::DefaultRoot()}};

    AppSceneFiles() { KelvoLanguage::SwitchLanguage("EN"); }

    // The problem of a caption given `localize`'s fields, or "" when it loads.
    std::string Caption(const std::string& localize) {
        const std::string text = R"({"objects": [{"name": "Caption", "components": [{"type": "Text"},
            {"type": "KelvoLocalize", "fields": )" +
                                 localize + "}]}]}";
        try {
            (void)SceneFile::FromText(engine, PimAppContent::AppComponents(), "panels/Caption", text);
            return "";
        } catch (const PrefabError& error) {
            EXPECT_EQ(error.pointer(), "/objects/0/components/1/fields/key");
            return error.problem();
        }
    }
};

// The scenes are built by their own tests (the game's takes its content from the code).
TEST_F(AppSceneFiles, EveryPanelLoads) {
    for (const auto& name : engine.resources().TextNamesIn("panels")) {
        if (name == "parts") continue;  // a part library, no objects of its own
        EXPECT_NO_THROW((void)SceneFile::Load(engine, PimAppContent::AppComponents(), "panels/" + name)) << name;
    }
}

TEST_F(AppSceneFiles, ALabelsKeyMustBeInItsSheet) {
    EXPECT_EQ(Caption(R"({"key": "TITLE", "sheet": "LOGIN_PANEL"})"), "");
    EXPECT_EQ(Caption(R"({"key": "", "sheet": "LOGIN_PANEL"})"), "");  // an empty key clears the label
    EXPECT_EQ(Caption(R"({"key": "TITEL", "sheet": "LOGIN_PANEL"})"),
              "no entry 'TITEL' in the sheet 'LOGIN_PANEL' of EN");
    EXPECT_EQ(Caption(R"({"key": "TITLE", "sheet": "LOGIN"})"), "no entry 'TITLE' in the sheet 'LOGIN' of EN");
    EXPECT_EQ(Caption(R"({"key": "QUESTION"})"), "no entry 'QUESTION' in the sheet '(default)' of EN");
}

}  // namespace
