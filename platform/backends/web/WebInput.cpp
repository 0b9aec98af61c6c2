/*
 * Takes the page's calls and turns them into input events and text edits for the engine. The
 * exported functions at the end forward to the most recently constructed object and do nothing
 * once it is gone. Pointer, wheel and key events wait in a queue until Poll hands them over, while
 * typed text and editing keys skip it and reach TextInput at once.
 */
#include "platform/backends/web/WebInput.h"

#include "platform/input/TextInput.h"

#include <emscripten.h>

namespace Platform {

namespace {
WebInput* current = nullptr;
}

WebInput::WebInput(Engine& engine) : _engine(engine) { current = this; }

WebInput::~WebInput() {
    // A newer object may already have taken the page over, and its registration must outlive this
    // one.
    if (current == this) current = nullptr;
}

void WebInput::Arrive(int kind, int id, float x, float y) {
    const auto what = static_cast<InputEvent::Kind>(kind);
    // The test leans on the enum's order: a kind declared outside TouchDown to KeyUp would be
    // dropped.
    if (what < InputEvent::Kind::TouchDown || what > InputEvent::Kind::KeyUp) return;
    InputEvent event{what, id, {}};
    // Wheel notches and keys carry no position.
    if (what == InputEvent::Kind::MouseWheel)
        event.position = {x, y};
    else if (what != InputEvent::Kind::KeyDown && what != InputEvent::Kind::KeyUp)
        event.position = _viewport.ToScreen({x, y});
    // Mapped on arrival, so a later SetViewport does not move events already waiting.
    _queued.push_back(event);
}

void WebInput::Poll(std::vector<InputEvent>& events) {
    events.insert(events.end(), _queued.begin(), _queued.end());
    _queued.clear();
}

bool WebInput::keyboardClaimed() const { return TextInput::Of(_engine).IsKeyboardClaimed(); }

void WebInput::Type(const char* text) {
    if (keyboardClaimed()) TextInput::Of(_engine).Type(text);
}

void WebInput::EditKey(int key) {
    if (key < 0 || key > static_cast<int>(Platform::EditKey::BackTab) || !keyboardClaimed()) return;
    TextInput::Of(_engine).Key(static_cast<Platform::EditKey>(key));
}

}  // namespace Platform

extern "C" {
EMSCRIPTEN_KEEPALIVE void pim_web_input(int kind, int id, float x, float y) {
    if (Platform::current != nullptr) Platform::current->Arrive(kind, id, x, y);
}
EMSCRIPTEN_KEEPALIVE void pim_web_type(const char* text) {
    if (Platform::current != nullptr) Platform::current->Type(text);
}
EMSCRIPTEN_KEEPALIVE void pim_web_edit_key(int key) {
    if (Platform::current != nullptr) Platform::current->EditKey(key);
}
EMSCRIPTEN_KEEPALIVE int pim_web_keyboard_claimed() {
    return Platform::current != nullptr && Platform::current->keyboardClaimed() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE void pim_web_background(int hidden) {
    if (Platform::current != nullptr) Platform::current->SetHidden(hidden != 0);
}
}
