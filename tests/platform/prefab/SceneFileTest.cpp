/*
 * Writes small JSON scene files into a temporary resource folder, builds them in a real engine and
 * checks the objects that come out. A test first calls Write for the files it needs, then Build,
 * which reads them by name and returns the topmost objects; one test loads a file by itself to
 * build it twice. The tally is the probe: its fields receive numbers and references, its
 * operations are called by controls, and it notes what it held on creation. Actions marked as a
 * way out end up in the fixture's guarded list, where a test runs them by hand.
 */
#include "SceneFileFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/RectTransform.h"

#include <gmock/gmock.h>

namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::Prefab::PrefabError;
using Testing::Tally;
namespace Toolkit = Platform::Toolkit;

// Adds nothing to the fixture but a suite name of its own.
class SceneFiles : public Testing::SceneFileFixture {};

// Every file that names a sound gets the engine's one clip of it, its samples not read
// by the build: a scene of many panels reads each sound once, when first played.
TEST_F(SceneFiles, FilesNamingTheSameSoundShareOneClipUnreadByTheBuild) {
    // The same content under two names, so the shared clip cannot come from one scene file being
    // loaded once and used again.
    for (const char* file : {"panels/One", "panels/Two"})
        Write(file, R"({"objects": [{"name": "Keys", "components": [
          {"type": "AudioSource", "fields": {"clip": "PimApp/Click"}}]}]})");
    const auto one = Build("panels/One", nullptr);
    const auto two = Build("panels/Two", nullptr);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 1u);
    const auto& clip = one.front()->GetComponent<Platform::AudioSource>()->clip();
    // Checked before the comparison, since two missing clips would also be equal.
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(two.front()->GetComponent<Platform::AudioSource>()->clip(), clip);
    EXPECT_FALSE(clip->loaded());
}

TEST_F(SceneFiles, BuildTheObjectsWithTheirRectsComponentsAndReferences) {
    // Covers the forms a file may use: a colour by name, by numbers and as hex with alpha, a rect
    // in full and as the word "stretch", and paths to the object itself, to a child and from the
    // top of the file.
    Write("panels/Card", R"({
      "colours": {"ink": [0.2, 0.4, 0.6]},
      "objects": [{
        "name": "Card", "rect": {"anchor": [0.5, 1], "position": [0, -40], "size": [200, 80]},
        "components": [
          {"type": "Image", "fields": {"color": "ink", "sprite": "PimApp/FormBox"}},
          {"type": "Tally", "fields": {"count": 3, "label": "Caption/Text", "marks": [".", "Caption", "/Card/Caption/Text"]}},
          {"type": "AudioSource", "fields": {"clip": "PimApp/Click"}}],
        "children": [
          {"name": "Caption", "rect": "stretch", "active": false, "children": [
            {"name": "Text", "tag": "Caption", "position": [1, 2],
             "components": [{"type": "Text", "fields": {"text": "Hello", "color": "#FF000080", "alignment": "MiddleLeft"}}]}]}]
      }]})");
    // With the card below another object, "/Card/Caption/Text" still has to resolve: a leading
    // slash means the top of the file, not the top of the engine's tree.
    auto& parent = engine.CreateObject("Parent");
    const auto roots = Build("panels/Card", &parent);
    ASSERT_EQ(roots.size(), 1u);
    GameObject& card = *roots.front();
    EXPECT_EQ(card.parent(), &parent);
    const auto* rect = card.GetComponent<Toolkit::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(card.components().front().get(), rect);  // before the file's components
    EXPECT_EQ(rect->anchorMin, (Vector2{0.5f, 1.0f}));
    // The offsets come from position and size around the centre: 0 - 200/2 = -100 across and -40 -
    // 80/2 = -80 up; the upper ones are 0 + 100 and -40 + 40 = 0.
    EXPECT_EQ(rect->offsetMin, (Vector2{-100.0f, -80.0f}));
    EXPECT_EQ(rect->offsetMax, (Vector2{100.0f, 0.0f}));
    // The file gives three numbers for ink, so the alpha is filled in as 1.
    EXPECT_EQ(card.GetComponent<Toolkit::Image>()->color, (Platform::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(card.GetComponent<Toolkit::Image>()->sprite, "PimApp/FormBox");
    EXPECT_NE(card.GetComponent<Platform::AudioSource>()->clip(), nullptr);

    GameObject& caption = *card.FindChild("Caption");
    GameObject& text = *card.FindChild("Caption/Text");
    EXPECT_FALSE(caption.activeSelf());
    EXPECT_EQ(text.tag(), "Caption");
    // An object without a rect has its position put into the plain transform, with z at 0, and
    // gets no RectTransform.
    EXPECT_EQ(text.transform().localPosition, (Platform::Vector3{1, 2, 0}));
    EXPECT_EQ(text.GetComponent<Toolkit::RectTransform>(), nullptr);
    const auto* label = text.GetComponent<Toolkit::Text>();
    EXPECT_EQ(label->text, "Hello");
    EXPECT_EQ(label->alignment, Platform::TextAnchor::MiddleLeft);
    // The last hex pair, 80, is 128 of 255. The comparison allows for rounding in the float.
    EXPECT_NEAR(label->color.a, 128.0f / 255.0f, 1e-6);

    auto& tally = *card.GetComponent<Tally>();
    // One path form serves both kinds of reference: the label's type asks for the Text component
    // found at the path, the marks for the object itself.
    EXPECT_EQ(tally.label.Get(), label);
    ASSERT_EQ(tally.marks.size(), 3u);
    EXPECT_EQ(tally.marks[0].Get(), &card);
    EXPECT_EQ(tally.marks[1].Get(), &caption);
    EXPECT_EQ(tally.marks[2].Get(), &text);
    // Every field was set before the behaviour was created.
    EXPECT_EQ(tally.countAtCreation, 3);
    // The label stands further down the file than the tally, so references have to be filled in
    // before OnCreated runs, not while the objects are made one after another.
    EXPECT_TRUE(tally.labelAtCreation);
}

TEST_F(SceneFiles, PartsTakeParametersFromTheirUseTheFileAndTheirDefaults) {
    // Parameters of null must be given by the use; size falls back to 24. A value that is nothing
    // but "${size}" keeps its kind, so the font size still receives a number, while "${text}!" is
    // put together as text.
    Write("panels/library", R"({"parts": {
      "Label": {"parameters": {"name": null, "text": null, "size": 24},
                "objects": [{"name": "${name}", "components": [{"type": "Text", "fields": {"text": "${text}!", "fontSize": "${size}"}}]}]},
      "Pair": {"parameters": {"stem": null, "sheet": null},
               "objects": [{"part": "Label", "with": {"name": "${stem}_a", "text": "${sheet}"}},
                           {"part": "Label", "with": {"name": "${stem}_b", "text": "${stem}", "size": 30}}]}}})");
    // Here sheet has a default and names must come from the caller. "each" repeats the use once
    // for every element of the list.
    Write("panels/Labels", R"({
      "uses": ["panels/library"],
      "parameters": {"sheet": "SHEET", "names": null},
      "objects": [{"name": "Root", "children": [
        {"part": "Pair", "each": "${names}"},
        {"part": "Label", "with": {"name": "Last", "text": "x"}, "active": false,
         "components": [{"type": "Tally"}], "children": [{"name": "Below"}]}]}]})");
    // The members of each element become parameters of one Pair. The second stem is a number on
    // purpose: inside a longer text it has to turn into "2_a".
    const auto roots = Build("panels/Labels", nullptr,
                             {{"names", Platform::Json::Value::Array{Platform::Json::Value::Object{{"stem", "one"}},
                                                                     Platform::Json::Value::Object{{"stem", 2}}}}});
    GameObject& root = *roots.front();
    std::vector<std::string> names;
    for (auto* child : root.children()) names.push_back(child->name());
    // Two elements times two labels give four objects. They stand directly below Root in list
    // order, with no object for the Pair itself, and Last keeps its place after them.
    EXPECT_THAT(names, ::testing::ElementsAre("one_a", "one_b", "2_a", "2_b", "Last"));
    const auto text = [&](const char* name) { return root.FindChild(name)->GetComponent<Toolkit::Text>(); };
    EXPECT_EQ(text("one_a")->text, "SHEET!");  // the file's parameter, given to Pair for its own
    EXPECT_EQ(text("one_a")->fontSize, 24);
    EXPECT_EQ(text("2_b")->text, "2!");
    EXPECT_EQ(text("2_b")->fontSize, 30);
    // What a use adds beside its parameters, here the active flag, a component and a child, goes
    // to the object that the part makes.
    GameObject& last = *root.FindChild("Last");
    EXPECT_FALSE(last.activeSelf());
    EXPECT_NE(last.GetComponent<Tally>(), nullptr);
    EXPECT_NE(last.FindChild("Below"), nullptr);
}

TEST_F(SceneFiles, APrefabUseGetsFieldsSetThatReachOutOfIt) {
    // The prefab's own count of 1 is there to be overridden by the outer file.
    Write("panels/Inner", R"({"objects": [{"name": "Inner",
      "components": [{"type": "Tally", "fields": {"count": 1}}],
      "children": [{"name": "Own", "components": [{"type": "Text"}]}]}]})");
    // The fields under "set" belong to the outer file but their paths start at the prefab's
    // object. That is why "../Sibling" is allowed here, while the same step up inside the prefab's
    // own file would be refused.
    Write("panels/Outer", R"({"objects": [{"name": "Outer", "children": [
      {"name": "Sibling", "components": [{"type": "Text"}]},
      {"prefab": "panels/Inner", "set": {"Tally": {"count": 5, "label": "../Sibling", "marks": ["Own"]}}},
      {"name": "Reader", "components": [{"type": "Tally", "fields": {"label": "../Inner/Own"}}]}]}]})");
    GameObject& outer = *Build("panels/Outer").front();
    auto& inner = *outer.FindChild("Inner")->GetComponent<Tally>();
    EXPECT_EQ(inner.count, 5);
    EXPECT_EQ(inner.label.Get(), outer.FindChild("Sibling")->GetComponent<Toolkit::Text>());
    ASSERT_EQ(inner.marks.size(), 1u);
    EXPECT_EQ(inner.marks[0].Get(), outer.FindChild("Inner/Own"));
    // The other direction: a path of the outer file may go down into the objects a prefab brought
    // in.
    EXPECT_EQ(outer.FindChild("Reader")->GetComponent<Tally>()->label.Get(),
              outer.FindChild("Inner/Own")->GetComponent<Toolkit::Text>());
}

TEST_F(SceneFiles, EachBuildIsNewAndItsReferencesItsOwn) {
    Write("panels/Twice", R"({"objects": [{"name": "Twice",
      "components": [{"type": "Tally", "fields": {"label": "Text"}}],
      "children": [{"name": "Text", "components": [{"type": "Text"}]}]}]})");
    // Loaded once and built twice, so anything a build left behind in the loaded file would show
    // up in the second one.
    const auto file = Platform::Prefab::SceneFile::Load(engine, registry, "panels/Twice");
    GameObject& first = *file->Build(engine).front();
    GameObject& second = *file->Build(engine).front();
    EXPECT_NE(&first, &second);
    // If references were tied to objects at loading or at the first build, this label would point
    // into the first copy.
    EXPECT_EQ(second.GetComponent<Tally>()->label.Get(), second.FindChild("Text")->GetComponent<Toolkit::Text>());
}

TEST_F(SceneFiles, ControlsCallOperationsByNameWithTheirOwnArgumentOrTheEvents) {
    // Covers a call with an argument in the file, one to an operation that takes none, one that is
    // a way out and one that takes what the event gives. Targets are relative in most calls and
    // from the top of the file in one.
    Write("panels/Controls", R"({"objects": [{"name": "Panel",
      "components": [{"type": "Tally"}],
      "children": [
        {"name": "Add", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "..", "component": "Tally", "operation": "Add", "argument": 3},
          {"target": "/Panel", "component": "Tally", "operation": "Add", "argument": 4}]}}]},
        {"name": "Reset", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "..", "component": "Tally", "operation": "Reset"}]}}]},
        {"name": "Leave", "components": [{"type": "Button", "fields": {"onClick": [
          {"target": "..", "component": "Tally", "operation": "Add", "argument": 100, "wayOut": true}]}}]},
        {"name": "Field", "components": [{"type": "InputField", "fields": {"onValueChanged": [
          {"target": "..", "component": "Tally", "operation": "Rename"},
          {"target": "..", "component": "Tally", "operation": "Reset"}]}}]}]}]})");
    GameObject& panel = *Build("panels/Controls").front();
    auto& tally = *panel.GetComponent<Tally>();
    // Emits the event directly, so no pointer, hit test or event system is involved.
    const auto click = [&](const char* name) {
        panel.FindChild(name)->GetComponent<Toolkit::Button>()->onClick.Emit();
    };
    click("Add");
    // Both calls of the one button have run: 3 + 4.
    EXPECT_EQ(tally.count, 7);
    click("Reset");
    EXPECT_EQ(tally.count, 0);
    // Anything but zero, so that the zero below proves that Reset was called.
    tally.count = 1;
    // Rename has no argument in the file and so takes the field's new text from the event.
    panel.FindChild("Field")->GetComponent<Toolkit::InputField>()->SetText("typed");
    EXPECT_EQ(tally.name, "typed");
    EXPECT_EQ(tally.count, 0);  // an operation of no argument ignores the event's

    // A way out waits for the guard.
    click("Leave");
    ASSERT_EQ(guarded.size(), 1u);
    EXPECT_EQ(tally.count, 0);
    // The fixture's guard only stores the action; running it by hand adds the 100.
    guarded.front()();
    EXPECT_EQ(tally.count, 100);

    // Nothing is called on a behaviour that is gone.
    click("Leave");
    // The click comes first, so that an action is already waiting when its target is destroyed.
    // The step lets the engine finish the removal. From here on the tally reference must not be
    // read, so the test only shows that neither the plain call nor the stored one touches it.
    engine.Destroy(tally);
    engine.Step(0.01f);
    click("Add");
    // One action from each click on Leave; Add is no way out and stores nothing.
    ASSERT_EQ(guarded.size(), 2u);
    guarded.back()();
}

TEST_F(SceneFiles, ARefusedFileBuildsNothing) {
    // The mistake is in the last object: the first ones are not built either.
    Write("panels/Broken", R"({"objects": [
      {"name": "First", "components": [{"type": "Tally"}]},
      {"name": "Second", "components": [{"type": "Text", "fields": {"fontSize": "large"}}]}]})");
    // Taken beforehand so that the check does not depend on what the engine holds at its start.
    const auto before = engine.rootObjects().size();
    EXPECT_THROW(Build("panels/Broken"), PrefabError);
    EXPECT_EQ(engine.rootObjects().size(), before);
    // The first object is correct and has a tally, so finding none shows that the whole file is
    // checked before anything is made.
    EXPECT_EQ(engine.FindObjectOfType<Tally>(), nullptr);
}

}  // namespace
