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

// The parts of the first scene's form panels, in the look of PanelParts (white fields,
// the maker's magenta for the main button, a soft one for the others) but with captions
// from a sheet of their own: buttons, one-line fields and dropdowns with a caption above,
// a tick box (resources/PimApp/FormBox, FormCheck) and a scrolled text page. Positions are
// layout units from the centre of the parent.
class FormBuilder {
public:
    static constexpr Platform::Vector2 BUTTON_SIZE{260.0f, 64.0f};
    static constexpr Platform::Vector2 FIELD_SIZE{560.0f, 56.0f};
    // A row as wide as a form's content.
    static constexpr Platform::Vector2 WHOLE_ROW{700.0f, 52.0f};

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
    // White, clipping what it shows: a long text must not spill over the panel.
    Platform::GameObject& Box(const std::string& name, Platform::GameObject& parent, Platform::Vector2 position,
                              Platform::Vector2 size);
    void Localized(Platform::Toolkit::Text& label, const std::string& key) const;

    Platform::Engine& _engine;
    std::string _sheet;
    std::shared_ptr<Platform::AudioClip> _click;
    std::shared_ptr<Platform::AudioClip> _key;
};

}  // namespace PimAppContent
