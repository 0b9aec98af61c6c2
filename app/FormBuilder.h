#pragma once

#include "platform/graphics/Color.h"
#include "platform/math/Vector2.h"

#include <memory>
#include <string>

namespace Platform {
class AudioClip;
class Engine;
class GameObject;
}  // namespace Platform

namespace Platform::Toolkit {
class Button;
class Dropdown;
class InputField;
class Scrollbar;
class Text;
class Toggle;
}  // namespace Platform::Toolkit

namespace PimAppContent {

// The parts the first scene's form panels are made of, in one look: captions from a
// language sheet, buttons, one-line fields, dropdowns, a toggle and a scrolled text page,
// drawn with the platform layer's own pictures (resources/PimApp/Form*). Positions are
// canvas units from the centre of the parent.
class FormBuilder {
public:
    static constexpr Platform::Color INK{0.47f, 0.0f, 0.35f, 1.0f};
    static constexpr Platform::Color TEXT{0.2f, 0.2f, 0.2f, 1.0f};
    static constexpr Platform::Color HINT{0.55f, 0.52f, 0.6f, 1.0f};
    static constexpr Platform::Vector2 BUTTON_SIZE{260.0f, 64.0f};
    static constexpr Platform::Vector2 FIELD_SIZE{560.0f, 56.0f};

    FormBuilder(Platform::Engine& engine, std::string sheet);

    // An object of `size` centred at `position` from the parent's centre.
    Platform::GameObject& Placed(const std::string& name, Platform::GameObject& parent, Platform::Vector2 position,
                                 Platform::Vector2 size);
    // A label showing `key` of the sheet in the current language, following switches.
    Platform::Toolkit::Text& Caption(const std::string& name, Platform::GameObject& parent, const std::string& key,
                                     Platform::Vector2 position, Platform::Vector2 size, int fontSize);
    Platform::Toolkit::Text& Title(Platform::GameObject& parent, const std::string& key, float y);
    // A filled button (`light` false) or an outlined one, with its click and swell.
    Platform::Toolkit::Button& Button(const std::string& name, Platform::GameObject& parent, const std::string& key,
                                      Platform::Vector2 position, bool light = false,
                                      Platform::Vector2 size = BUTTON_SIZE);
    // A one-line field with a caption above it; a password field shows stars.
    Platform::Toolkit::InputField& Field(const std::string& name, Platform::GameObject& parent,
                                         const std::string& captionKey, Platform::Vector2 position, bool password,
                                         Platform::Vector2 size = FIELD_SIZE);
    // A dropdown whose caption is `promptKey` until an option is chosen.
    Platform::Toolkit::Dropdown& Dropdown(const std::string& name, Platform::GameObject& parent,
                                          const std::string& promptKey, Platform::Vector2 position,
                                          Platform::Vector2 size = FIELD_SIZE);
    // A tick box with its caption to the right, the whole row taking the click.
    Platform::Toolkit::Toggle& Toggle(const std::string& name, Platform::GameObject& parent, const std::string& key,
                                      Platform::Vector2 position, float width);
    // A scroll area over a wrapping label hung from its top, with its scrollbar on the
    // right; both children of `page`, which they fill.
    Platform::Toolkit::Scrollbar& ScrolledText(Platform::GameObject& page, Platform::Toolkit::Text*& label);

private:
    Platform::Toolkit::Text& Label(Platform::GameObject& parent, const std::string& text, int fontSize,
                                   Platform::Color color);
    void Localized(Platform::Toolkit::Text& label, const std::string& key) const;

    Platform::Engine& _engine;
    std::string _sheet;
    std::shared_ptr<Platform::AudioClip> _click;
    std::shared_ptr<Platform::AudioClip> _key;
};

}  // namespace PimAppContent
