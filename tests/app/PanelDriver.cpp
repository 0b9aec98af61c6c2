#include "PanelDriver.h"

#include "app/HeadlessPlayer.h"
#include "app/TapTarget.h"
#include "platform/backends/null/NullInput.h"
#include "platform/http/HttpClient.h"
#include "platform/input/Screen.h"
#include "platform/input/TextInput.h"
#include "platform/toolkit/Raycaster.h"

#include <chrono>

using namespace Platform;

bool PanelDriver::Shown(const std::string& path) const {
    const GameObject* object = Find(path);
    return object != nullptr && object->activeInHierarchy();
}

::testing::AssertionResult PanelDriver::Tap(const std::string& path) {
    const auto target = TapTarget::OnObject(_engine, path);
    if (const auto* why = std::get_if<std::string>(&target)) return ::testing::AssertionFailure() << *why;
    const Vector2 at = std::get<Vector2>(target);
    const Screen& screen = Screen::Of(_engine);
    const Vector2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const GameObject* top = Toolkit::RaycastTop(_engine, at, size);
    const GameObject* object = Find(path);
    if (top == nullptr || (top != object && !top->IsDescendantOf(*object)))
        return ::testing::AssertionFailure() << "a tap on '" << path << "' lands on '"
                                             << (top != nullptr ? top->name() : std::string("nothing")) << "'";
    _input.MouseDown(0, at);
    Frame();
    _input.MouseUp(0, at);
    Frame();
    return ::testing::AssertionSuccess();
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

void PanelDriver::Wait(double seconds) {
    const double end = _engine.time().unscaledTime + seconds;
    while (_engine.time().unscaledTime + TIME_TOLERANCE < end) Frame();
}

bool PanelDriver::WaitUntil(const std::function<bool()>& done, double atMostSeconds) {
    const double end = _engine.time().unscaledTime + atMostSeconds;
    while (!done() && _engine.time().unscaledTime < end) Frame();
    return done();
}

void PanelDriver::Frame() {
    Http::HttpClient::Of(_engine).WaitForActivity(std::chrono::milliseconds(50));
    _engine.Step(FRAME);
}
