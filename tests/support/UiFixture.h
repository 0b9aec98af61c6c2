#pragma once

#include "platform/backends/null/NullInput.h"
#include "platform/input/Input.h"
#include "platform/input/TextInput.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputModule.h"
#include "platform/toolkit/RectTransform.h"
#include "support/EngineFixture.h"

#include <string>

namespace Testing {

// A 1280x720 canvas (the size of the null screen) with an event system; presses and typing
// go through the engine's input and the input module like a user's, one frame per step.
class UiFixture : public EngineFixture {
protected:
    Platform::GameObject& canvas = MakeCanvas();
    Platform::GameObject& eventSystem = MakeEventSystem();
    Platform::NullInput& input = Platform::Input::Of(engine).SetDevice(std::make_unique<Platform::NullInput>());

    // A child with a rectangle of `size` centred at `position` (canvas units from the
    // parent's lower-left corner) and an image that catches the pointer.
    Platform::GameObject& Box(const std::string& name, Platform::Vector2 position, Platform::Vector2 size,
                              Platform::GameObject* parent = nullptr) {
        auto& object = engine.CreateObject(name, parent != nullptr ? parent : &canvas);
        object.AddComponent<Platform::Toolkit::RectTransform>().Place({0.0f, 0.0f}, position, size);
        object.AddComponent<Platform::Toolkit::Image>();
        return object;
    }

    static Platform::Vector2 CentreOf(const Platform::GameObject& object) {
        const auto rect = Platform::Toolkit::Resolve(object).OnCanvas();
        return (rect.min + rect.max) * 0.5f;
    }

    void Press(Platform::Vector2 at) {
        _mouse = at;
        input.MouseDown(0, at);
        engine.Step(0.02f);
    }
    void MoveTo(Platform::Vector2 at) {
        _mouse = at;
        input.MouseMove(at);
        engine.Step(0.02f);
    }
    void Release() {
        input.MouseUp(0, _mouse);
        engine.Step(0.02f);
    }
    void Click(Platform::Vector2 at) {
        Press(at);
        Release();
    }
    void Click(const Platform::GameObject& object) { Click(CentreOf(object)); }
    void Type(const std::string& text) {
        Platform::TextInput::Of(engine).Type(text);
        engine.Step(0.02f);
    }
    void Key(Platform::EditKey key) {
        Platform::TextInput::Of(engine).Key(key);
        engine.Step(0.02f);
    }

private:
    Platform::Vector2 _mouse;
    Platform::GameObject& MakeCanvas() {
        auto& object = engine.CreateObject("Canvas");
        object.AddComponent<Platform::Toolkit::Canvas>();
        return object;
    }
    Platform::GameObject& MakeEventSystem() {
        auto& object = engine.CreateObject("EventSystem");
        object.AddComponent<Platform::Toolkit::EventSystem>();
        object.AddComponent<Platform::Toolkit::InputModule>();
        return object;
    }
};

}  // namespace Testing
