/*
 * Turns a test's steps into input and frames of the running app: an object is looked up by path,
 * checked to be visible and on top, and tapped at its middle, and text or keys then go to the
 * field that the tap focused. TypeInto, Retype and Choose all start with Tap and hand its failure
 * back without going on. Taps, typing and waits all advance the app through Frame, so time passes
 * in whole steps. The engine and the input device are borrowed and must outlive the driver.
 */
#include "PanelDriver.h"

#include "app/HeadlessPlayer.h"
#include "app/TapTarget.h"
#include "platform/backends/null/NullInput.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/Raycaster.h"
#include "support/Taps.h"

#include <chrono>

using namespace Platform;

namespace {

// The open list's item whose name starts with `prefix`, anywhere below `object`.
const GameObject* FindItem(const GameObject& object, const std::string& prefix) {
    // Depth first, the object itself before its children; the first match wins.
    if (object.name().starts_with(prefix)) return &object;
    for (std::size_t i = 0; i < object.childCount(); ++i)
        if (const auto* found = FindItem(object.Child(i), prefix)) return found;
    return nullptr;
}

}  // namespace

bool PanelDriver::Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object != nullptr && object->activeInHierarchy();
}

::testing::AssertionResult PanelDriver::Tap(const std::string& path) {
    // Asked for its explanation when the path can't be tapped; the point to tap is worked out
    // again by the overload for objects.
    const auto target = TapTarget::OnObject(_engine, path);
    if (const auto* why = std::get_if<std::string>(&target)) return ::testing::AssertionFailure() << *why;
    return Tap(*Find(path));
}

::testing::AssertionResult PanelDriver::Tap(const GameObject& object) {
    const Screen& screen = Screen::Of(_engine);
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const auto rect = Toolkit::ScreenRectOf(object, size);
    if (!rect || !object.activeInHierarchy())
        return ::testing::AssertionFailure() << "'" << object.name() << "' is not on the screen";
    // A rectangle from (100, 40) to (300, 80) is tapped at (200, 60).
    const Vector2 at = (rect->min + rect->max) * 0.5f;
    const GameObject* top = Toolkit::RaycastTop(_engine, at, size);
    // A hit on a descendant counts as well, such as the label drawn on a button.
    if (top == nullptr || (top != &object && !top->IsDescendantOf(object)))
        return ::testing::AssertionFailure() << "a tap on '" << object.name() << "' lands on '"
                                             << (top != nullptr ? top->name() : std::string("nothing")) << "'";
    Testing::Tap(_input, at, at, [this] { Frame(); });
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PanelDriver::Retype(const std::string& path, const std::string& text) {
    auto tapped = Tap(path);
    if (!tapped) return tapped;
    // The loop below reads this field while Backspace goes to the focused one, so it ends because
    // the tap made them the same.
    const auto* field = Find(path)->GetComponent<Toolkit::InputField>();
    if (field == nullptr) return ::testing::AssertionFailure() << "'" << path << "' is no input field";
    while (!field->text().empty()) Backspace();
    Type(text);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult PanelDriver::Choose(const std::string& dropdownPath, int index) {
    auto opened = Tap(dropdownPath);
    if (!opened) return opened;
    const auto* dropdown = Find(dropdownPath)->GetComponent<Toolkit::Dropdown>();
    if (dropdown == nullptr || !dropdown->IsExpanded())
        return ::testing::AssertionFailure() << "'" << dropdownPath << "' did not open";
    // The colon and space end the number: "Item 1: " does not match an item named "Item 10: ...".
    const std::string prefix = "Item " + std::to_string(index) + ": ";
    // The open list hangs elsewhere under the canvas, not below the dropdown, so the search starts
    // at the topmost parent.
    const GameObject* root = &dropdown->gameObject();
    while (root->parent() != nullptr) root = root->parent();
    if (const GameObject* item = FindItem(*root, prefix)) return Tap(*item);
    return ::testing::AssertionFailure() << "'" << dropdownPath << "' has no option " << index;
}

// Reads the component without opening the list; a missing object or one without a dropdown gives
// an empty result.
std::vector<std::string> PanelDriver::Options(const std::string& dropdownPath) const {
    std::vector<std::string> out;
    if (const auto* object = Find(dropdownPath))
        if (const auto* dropdown = object->GetComponent<Toolkit::Dropdown>())
            for (const auto& option : dropdown->options) out.push_back(option.text);
    return out;
}

::testing::AssertionResult PanelDriver::TypeInto(const std::string& path, const std::string& text) {
    auto tapped = Tap(path);
    if (tapped) Type(text);
    return tapped;
}

void PanelDriver::Type(const std::string& text) {
    TextInput::Of(_engine).Type(text);
    Frame();
}

void PanelDriver::Backspace() {
    TextInput::Of(_engine).Key(EditKey::Backspace);
    Frame();
}

void PanelDriver::Key(EditKey key) {
    TextInput::Of(_engine).Key(key);
    Frame();
}

// Down and up get a frame each, so that the app sees the key held before it is released.
void PanelDriver::Press(KeyCode key) {
    _input.KeyDown(key);
    Frame();
    _input.KeyUp(key);
    Frame();
}

void PanelDriver::Wait(double seconds) {
    // Unscaled time goes on when a test stops the game's clock. The tolerance keeps a rounding
    // error just short of the end from costing one more frame.
    const double end = _engine.time().unscaledTime + seconds;
    while (_engine.time().unscaledTime + TIME_TOLERANCE < end) Frame();
}

bool PanelDriver::WaitUntil(const std::function<bool()>& done, double atMostSeconds) {
    // The condition is tried before the first frame and once more after the last, so news that
    // comes in the final frame still counts.
    const double end = _engine.time().unscaledTime + atMostSeconds;
    while (!done() && _engine.time().unscaledTime < end) Frame();
    return done();
}

void PanelDriver::Frame() {
    // Gives a reply up to 50 ms of real time to arrive before the app's clock moves on; frames run
    // at full speed could use up WaitUntil's limit before a local server has answered.
    Http::HttpClient::Of(_engine).WaitForActivity(std::chrono::milliseconds(50));
    _engine.Step(FRAME);
}
