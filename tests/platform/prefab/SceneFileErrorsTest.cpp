// Each kind of mistake a scene file can hold, refused with the file, the place in it and
// what is wrong.
#include "SceneFileFixture.h"

#include <gmock/gmock.h>

namespace {

using Platform::Prefab::PrefabError;

// One row of the table below. The text is written out as the file to load; file and pointer must
// then match the error exactly, while problem need only occur somewhere in its message. The row's
// what also becomes part of the test's name, so no two rows may share it.
struct Mistake {
    const char* what;
    const char* text;  // of resources/panels/Faulty.json
    const char* file;
    const char* pointer;
    const char* problem;
};

// GoogleTest prints a parameter through this operator when a case fails. The short description
// keeps the report readable where the whole JSON text would swamp it.
std::ostream& operator<<(std::ostream& out, const Mistake& mistake) { return out << mistake.what; }

// Serves both kinds of test: TEST_P runs once for each row, while the TEST_F at the end has no row
// and so must not call GetParam().
class FaultySceneFiles : public Testing::SceneFileFixture, public ::testing::WithParamInterface<Mistake> {
protected:
    // Runs before each case, so the supporting files are in place when the faulty file is loaded.
    // Two of them hold a mistake of their own, which comes to light only in the cases whose file
    // uses them; the rest must load as if it were not there.
    FaultySceneFiles() {
        // A parameter of null has no default, so a use must give it. The text "big" for a font
        // size is the mistake that a complete use of the part runs into.
        Write("panels/library", R"({"parts": {"Label": {"parameters": {"name": null},
          "objects": [{"name": "${name}", "components": [{"type": "Text", "fields": {"fontSize": "big"}}]}]}}})");
        // The path ".." starts at the file's topmost object, so it can only lead out of the file,
        // even when the prefab is placed below another object.
        Write("panels/Inner", R"({"objects": [{"name": "Inner",
          "components": [{"type": "Tally", "fields": {"marks": [".."]}}]}]})");
        // The atlas itself is sound and lies over the picture that the fixture copied. It holds
        // only 'box', so asking it for 'ball' fails on the sprite and not on the atlas.
        Write("sprites/atlas",
              R"({"texture": "PimApp/FormBox", "sprites": [{"name": "box", "width": 4, "height": 4}]})");
    }
};

TEST_P(FaultySceneFiles, AreRefusedSayingWhereAndWhy) {
    Write("panels/Faulty", GetParam().text);
    // The error is caught by hand because its parts are compared one by one, which EXPECT_THROW
    // would not allow.
    try {
        (void)Platform::Prefab::SceneFile::Load(engine, registry, "panels/Faulty");
        // Reached only if the load succeeds. FAIL records the failure and returns from the test,
        // so a file wrongly accepted cannot pass unnoticed.
        FAIL() << "loaded";
    } catch (const PrefabError& error) {
        EXPECT_EQ(error.file(), GetParam().file);
        EXPECT_EQ(error.pointer(), GetParam().pointer);
        // A part of the message is enough: the row for 'Left' gives only the first name of the
        // list that the message goes on with.
        EXPECT_THAT(error.problem(), ::testing::HasSubstr(GetParam().problem));
        // The full message leads with the place. For the row that is not JSON the pointer is
        // empty, so it starts with the file, a colon and a space.
        EXPECT_THAT(error.what(), ::testing::StartsWith(error.file() + ": " + error.pointer()));
    }
}

// Errors name a file by its path with folder and extension, although Load is given only
// "panels/Faulty".
constexpr const char* FAULTY = "resources/panels/Faulty.json";

// Pointers count from zero: /objects/0/components/1/fields/onClick/0/operation is the operation of
// the first call in the second component of the first object. Most rows blame the faulty file
// itself. The path out of its file and the mistake inside a part blame the file that holds the
// wrong text, though another one was loaded. A wrong or missing parameter is instead the fault of
// the use, so those rows point into the faulty file.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FaultySceneFiles,
    ::testing::Values(
        Mistake{"not JSON", R"({"objects": [)", FAULTY, "", "not JSON"},
        Mistake{"unknown member", R"({"objects": [{"nmae": "A"}]})", FAULTY, "/objects/0/nmae",
                "unknown member 'nmae' of an object"},
        Mistake{"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Imag"}]}]})", FAULTY,
                "/objects/0/components/0/type", "unknown component 'Imag'"},
        Mistake{"unknown field",
                R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"colr": "#FFFFFF"}}]}]})",
                FAULTY, "/objects/0/components/0/fields/colr", "unknown field 'colr' of Image"},
        Mistake{"value of the wrong kind",
                R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"fontSize": 2.5}}]}]})",
                FAULTY, "/objects/0/components/0/fields/fontSize", "expected a whole number"},
        Mistake{"unknown value of an enumeration",
                R"({"objects": [{"name": "A", "components": [{"type": "Text", "fields": {"alignment": "Left"}}]}]})",
                FAULTY, "/objects/0/components/0/fields/alignment", "'Left' is none of UpperLeft"},
        Mistake{"unknown colour",
                R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"color": "ink"}}]}]})",
                FAULTY, "/objects/0/components/0/fields/color", "no colour called 'ink'"},
        Mistake{
            "missing picture",
            R"({"objects": [{"name": "A", "components": [{"type": "Image", "fields": {"sprite": "PimApp/None"}}]}]})",
            FAULTY, "/objects/0/components/0/fields/sprite", "no picture 'PimApp/None'"},
        Mistake{"missing sprite of an atlas", R"({"objects": [{"name": "A", "components": [{"type": "SpriteWidget",
                "fields": {"atlas": "sprites/atlas", "sprite": "ball"}}]}]})",
                FAULTY, "/objects/0/components/0/fields/sprite", "no sprite 'ball' in the atlas 'sprites/atlas'"},
        Mistake{
            "missing sound",
            R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "PimApp/None"}}]}]})",
            FAULTY, "/objects/0/components/0/fields/clip", "no sound 'PimApp/None'"},
        Mistake{"path to nothing",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally", "fields": {"label": "Caption"}}]}]})",
                FAULTY, "/objects/0/components/0/fields/label",
                "the path 'Caption' names nothing: no 'Caption' in 'A'"},
        Mistake{"path to two objects", R"({"objects": [{"name": "A",
                "components": [{"type": "Tally", "fields": {"marks": ["B"]}}], "children": [{"name": "B"}, {"name": "B"}]}]})",
                FAULTY, "/objects/0/components/0/fields/marks/0", "2 objects called 'B'"},
        Mistake{"path out of its file", R"({"objects": [{"name": "A", "children": [{"prefab": "panels/Inner"}]}]})",
                "resources/panels/Inner.json", "/objects/0/components/0/fields/marks/0", "leads out of its file"},
        Mistake{"path to an object without the component",
                R"({"objects": [{"name": "A", "components": [{"type": "Tally", "fields": {"label": "."}}]}]})", FAULTY,
                "/objects/0/components/0/fields/label", "no Text on '.'"},
        Mistake{"unknown operation", R"({"objects": [{"name": "A", "components": [{"type": "Tally"},
                {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Tally", "operation": "Ad"}]}}]}]})",
                FAULTY, "/objects/0/components/1/fields/onClick/0/operation", "unknown operation 'Ad' of Tally"},
        Mistake{"call to a component the object lacks", R"({"objects": [{"name": "A", "components": [
                {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Tally", "operation": "Add"}]}}]}]})",
                FAULTY, "/objects/0/components/0/fields/onClick/0/target", "no Tally on '.'"},
        Mistake{"operation that takes what the event does not give", R"({"objects": [{"name": "A", "components": [
                {"type": "Tally"},
                {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Tally", "operation": "Rename"}]}}]}]})",
                FAULTY, "/objects/0/components/1/fields/onClick/0",
                "the operation 'Rename' of Tally takes a text; the event 'onClick' of Button gives nothing"},
        Mistake{"argument of the wrong kind", R"({"objects": [{"name": "A", "components": [{"type": "Tally"},
                {"type": "Button", "fields": {"onClick": [{"target": ".", "component": "Tally", "operation": "Add",
                "argument": "three"}]}}]}]})",
                FAULTY, "/objects/0/components/1/fields/onClick/0/argument", "takes a whole number"},
        Mistake{"unknown part", R"({"uses": ["panels/library"], "objects": [{"part": "Lable"}]})", FAULTY,
                "/objects/0/part", "no part 'Lable'"},
        Mistake{"part use without a parameter", R"({"uses": ["panels/library"], "objects": [{"part": "Label"}]})",
                FAULTY, "/objects/0", "the part 'Label' needs the parameter 'name'"},
        Mistake{"part use with an unknown parameter",
                R"({"uses": ["panels/library"], "objects": [{"part": "Label", "with": {"name": "A", "size": 3}}]})",
                FAULTY, "/objects/0/with/size", "the part 'Label' has no parameter 'size'"},
        Mistake{"mistake inside a part",
                R"({"uses": ["panels/library"], "objects": [{"part": "Label", "with": {"name": "A"}}]})",
                "resources/panels/library.json", "/parts/Label/objects/0/components/0/fields/fontSize",
                "expected a number, found a text"},
        Mistake{"missing prefab", R"({"objects": [{"prefab": "panels/Nothing"}]})", FAULTY, "/objects/0/prefab",
                "no scene file 'panels/Nothing'"}),
    [](const ::testing::TestParamInfo<Mistake>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "not JSON" becomes
        // "not_JSON". A new row whose description holds other signs, such as a hyphen, would need
        // them replaced as well.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The error's own file and pointer lead into the library, which many files may share. The context
// adds which use brought the part in, so that both ends can be found.
TEST_F(FaultySceneFiles, AMistakeInAPartNamesTheUseItWasExpandedFor) {
    // The use sits one level down, below Root, so the expected pointer shows that the context
    // follows the nesting and does not just name the top object.
    Write("panels/Faulty", R"({"uses": ["panels/library"], "objects": [{"name": "Root", "children": [
      {"part": "Label", "with": {"name": "A"}}]}]})");
    try {
        (void)Platform::Prefab::SceneFile::Load(engine, registry, "panels/Faulty");
        FAIL() << "loaded";
    } catch (const PrefabError& error) {
        // The text begins with a space and stands in brackets; the comparison is exact, so both
        // belong to what is checked.
        EXPECT_EQ(error.context(), " (in part 'Label' at resources/panels/Faulty.json: /objects/0/children/0)");
    }
}

}  // namespace
