#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform

namespace Kelvo::Framework::UI {
class ParentalGate;
}

namespace PimAppContent {

// The parental gate under the UI root's object `uiObject`: a full-screen shade that takes
// every press, a card with the question, the entry field, a keypad of large digits and a
// close button.
Kelvo::Framework::UI::ParentalGate& BuildParentalGate(Platform::Engine& engine, Platform::GameObject& uiObject);

}  // namespace PimAppContent
