#pragma once

#include "platform/engine/GameObject.h"
#include "platform/graphics/Color.h"
#include "platform/math/Vector2.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "ui/PanelBase.h"
#include "ui/PimAppSplash.h"

#include <functional>
#include <memory>
#include <string>

namespace Platform {
class AudioClip;
class Engine;
}  // namespace Platform

// The parts the first scene's panels are made of, in the platform layer's look: light
// cards, the maker's magenta for the main button, captions looked up in a language sheet.
// Positions are layout units from the centre of the parent.
namespace PimAppContent::PanelParts {

inline constexpr Platform::Color PANEL_COLOR{0.98f, 0.96f, 1.0f, 1.0f};
inline constexpr Platform::Color MAKER_MAGENTA = Kelvo::Framework::UI::PimAppSplash::CAPTION_COLOR;
inline constexpr Platform::Color SOFT_MAGENTA{0.96f, 0.84f, 0.93f, 1.0f};
inline constexpr Platform::Color INK{0.2f, 0.2f, 0.2f, 1.0f};
inline constexpr Platform::Color CARD_EDGE{0.86f, 0.62f, 0.8f, 1.0f};
inline constexpr Platform::Color BACKDROP{0.93f, 0.89f, 0.96f, 1.0f};
inline constexpr Platform::Vector2 CARD_SIZE{820.0f, 560.0f};
inline constexpr const char* SHEET = "LOGIN_PANEL";

// A sound of the platform layer (resources/PimApp/).
std::shared_ptr<Platform::AudioClip> Sound(Platform::Engine& engine, const std::string& name);
// Spans its parent.
Platform::GameObject& Node(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent);
// A fixed size centred on the parent's `anchor`, moved by `position`.
Platform::GameObject& Placed(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                             Platform::Vector2 anchor, Platform::Vector2 position, Platform::Vector2 size);
// A fixed size centred on the parent's middle, moved by `position`.
Platform::GameObject& Placed(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                             Platform::Vector2 position, Platform::Vector2 size);
// A label that lets the pointer through.
Platform::Toolkit::Text& Label(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                               const std::string& text, int fontSize);
// A label showing `key` of the panels' sheet in the current language.
Platform::Toolkit::Text& Caption(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                                 Platform::Vector2 position, Platform::Vector2 size, const std::string& key,
                                 int fontSize);
// A face with its caption that swells and clicks when pressed and runs `action`.
Platform::Toolkit::Button& TextButton(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                                      Platform::Vector2 position, Platform::Vector2 size, const std::string& key,
                                      Platform::Color face, std::function<void()> action);
// A one-line field on white with a localized placeholder; a key sound for every change.
Platform::Toolkit::InputField& Field(Platform::Engine& engine, const std::string& name, Platform::GameObject& parent,
                                     Platform::Vector2 position, const std::string& placeholderKey,
                                     Platform::Toolkit::ContentType contentType);

// A centred card with a soft edge that takes the pointer, with an interaction group for
// its controls.
template <class P = Kelvo::Framework::UI::PanelBase>
P& Panel(Platform::Engine& engine, Platform::GameObject& root, const std::string& name,
         Platform::Vector2 size = CARD_SIZE) {
    constexpr float EDGE = 6.0f;
    auto& object = Placed(engine, name, root, {0.5f, 0.5f}, {0, 0}, size);
    object.AddComponent<Platform::Toolkit::Image>().color = CARD_EDGE;
    auto& card = Node(engine, "Card", object);
    card.template GetComponent<Platform::Toolkit::RectTransform>()->Stretch({EDGE, EDGE}, {-EDGE, -EDGE});
    auto& face = card.template AddComponent<Platform::Toolkit::Image>();
    face.color = PANEL_COLOR;
    face.raycastTarget = false;
    object.AddComponent<Platform::Toolkit::InteractionGroup>();
    auto& panel = object.AddComponent<P>();
    panel.showAudioCLip = Sound(engine, "PanelOpen");
    panel.hideAudioClip = Sound(engine, "PanelClose");
    return panel;
}

}  // namespace PimAppContent::PanelParts
