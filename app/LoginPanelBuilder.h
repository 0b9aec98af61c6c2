#pragma once

namespace Platform {
class Engine;
class GameObject;
}  // namespace Platform
namespace Kelvo::Framework::UI {
class LoginPanel;
}

namespace PimAppContent {

// The login panel: the title, the user-name and password fields, the login button, the
// buttons to the registration and recovery panels, the close button and the version label.
Kelvo::Framework::UI::LoginPanel& BuildLoginPanel(Platform::Engine& engine, Platform::GameObject& root);

}  // namespace PimAppContent
