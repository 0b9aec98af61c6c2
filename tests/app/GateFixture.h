#pragma once

#include "app/AppComponents.h"
#include "localization/KelvoLanguage.h"
#include "platform/backends/null/NullInput.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefab/SceneFile.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"
#include "support/AppResources.h"
#include "support/LogCapture.h"
#include "support/Taps.h"
#include "support/TempDir.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppUI.h"

#include <gtest/gtest.h>

#include <string>

namespace Testing {

// A UI root holding the app's parental gate, on the app's resources (in English) with a
// config of the test's own; presses go through the engine's input like a user's.
class GateFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    AppResources resources;
    TempDir data;
    Platform::Engine engine{Platform::EngineConfig{data.path(), resources.path()}};
    LogCapture log{engine.log()};
    Platform::NullInput& input = Platform::Input::Of(engine).SetDevice(std::make_unique<Platform::NullInput>());
    Kelvo::Framework::UI::PimAppUI& root = MakeRoot();
    Kelvo::Framework::UI::ParentalGate& gate = *root.parentalGate;
    // Whoever asks to leave the app.
    Platform::Behaviour& requester = engine.CreateObject("Requester").AddComponent<Platform::Behaviour>();

    GateFixture() {
        Kelvo::Framework::Localization::KelvoLanguage::SwitchLanguage("EN");
        engine.Step(FRAME);
    }

    void Seconds(double seconds) { engine.RunFor(seconds, FRAME); }

    // A press and release in the middle of the gate's object at `path` (below the card).
    void Tap(const std::string& path) {
        auto* object = gate.gameObject().FindChild("Card/" + path);
        ASSERT_NE(object, nullptr) << path;
        const auto rect = Platform::Toolkit::Resolve(*object).OnCanvas();
        Testing::Tap(engine, input, (rect.min + rect.max) * 0.5f, FRAME);
    }
    // Types `digits` on the keypad and presses the answer key.
    void Answer(const std::string& digits) {
        for (char digit : digits) Tap(std::string("Keypad/Key ") + digit);
        Tap("Keypad/Answer");
    }
    void AnswerRightly() { Answer(std::to_string(gate.question().answer())); }
    // An answer that is not the question's, with as many digits.
    void AnswerWrongly() { Answer(std::to_string(gate.question().answer() == 99 ? 98 : gate.question().answer() + 1)); }
    // Open and done with its opening.
    [[nodiscard]] bool Shown() const { return gate.gameObject().activeInHierarchy() && gate.IsOpen(); }

private:
    Kelvo::Framework::UI::PimAppUI& MakeRoot() {
        auto scope = engine.Construct();
        auto& object = engine.CreateObject("PimAppUI");
        object.AddComponent<Platform::Toolkit::Canvas>();
        auto& ui = object.AddComponent<Kelvo::Framework::UI::PimAppUI>();
        auto& gateObject =
            *Platform::Prefab::Instantiate(engine, PimAppContent::AppComponents(), "panels/ParentalGate", &object)
                 .front();
        ui.parentalGate = gateObject.GetComponent<Kelvo::Framework::UI::ParentalGate>();
        return ui;
    }
};

}  // namespace Testing
