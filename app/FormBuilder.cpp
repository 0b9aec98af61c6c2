/*
 * Builds form widgets as small object trees and returns the component a panel works with. Placed
 * makes the rectangle, Label adds a text child, and Localized ties that text to a key of the
 * builder's sheet; the public methods combine these with images, sounds and the toolkit's
 * components. Fields and dropdowns share Box as their base. Handlers are not connected here, so
 * the caller does that on the returned reference.
 */
#include "app/FormBuilder.h"

#include "app/PanelParts.h"
#include "localization/KelvoLocalize.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Scrollbar.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/InputFieldOnValueChangeSound.h"

namespace PimAppContent {

using Platform::Color;
using Platform::GameObject;
using Platform::TextAnchor;
using Platform::Vector2;
using namespace Platform::Toolkit;
using PanelParts::INK;
using PanelParts::MAKER_MAGENTA;
using PanelParts::SOFT_MAGENTA;

namespace {

constexpr float FIELD_PADDING = 16.0f;
constexpr float SCROLLBAR_WIDTH = 14.0f;
constexpr float PAGE_PADDING = 18.0f;

}  // namespace

// The two clips are fetched once here and shared by every widget this builder makes.
FormBuilder::FormBuilder(Platform::Engine& engine, std::string sheet)
    : _engine(engine),
      _sheet(std::move(sheet)),
      _click(PanelParts::Sound(engine, "Click")),
      _key(PanelParts::Sound(engine, "Key")) {}

GameObject& FormBuilder::Placed(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    return PanelParts::Placed(_engine, name, parent, {0.5f, 0.5f}, position, size);
}

Text& FormBuilder::Label(GameObject& parent, const std::string& text, int fontSize, Color color) {
    auto& label = PanelParts::Label(_engine, "Text", parent, text, fontSize);
    label.color = color;
    return label;
}

// The ScrollRect is here for its clipping and is given no content, unlike the one in ScrolledText.
GameObject& FormBuilder::Box(const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    auto& object = Placed(name, parent, position, size);
    object.AddComponent<Image>().color = Color::White();
    object.AddComponent<ScrollRect>();
    return object;
}

// The component goes on the label's own object, next to the Text it serves.
void FormBuilder::Localized(Text& label, const std::string& key) const {
    auto& localize = label.gameObject().AddComponent<Kelvo::Framework::Localization::KelvoLocalize>();
    localize.key = key;
    localize.sheet = _sheet;
}

// The named object carries the position and size, while the returned Text sits on a child of it;
// to move or resize a caption, change the parent of the label's object.
Text& FormBuilder::Caption(const std::string& name, GameObject& parent, const std::string& key, Vector2 position,
                           Vector2 size, int fontSize) {
    auto& label = Label(Placed(name, parent, position, size), "", fontSize, INK);
    Localized(label, key);
    return label;
}

Text& FormBuilder::Title(GameObject& parent, const std::string& key, float y) {
    return Caption("Title", parent, key, {0, y}, {760, 60}, 38);
}

Button& FormBuilder::Button(const std::string& name, GameObject& parent, const std::string& key, Vector2 position,
                            bool light, Vector2 size) {
    auto& object = Placed(name, parent, position, size);
    // Background and caption colours change together: ink on the soft magenta, white on the strong
    // one.
    object.AddComponent<Image>().color = light ? SOFT_MAGENTA : MAKER_MAGENTA;
    // Inside the class the plain name means the method Button, so the component type needs its
    // full name; Dropdown and Toggle do the same.
    auto& button = object.AddComponent<Platform::Toolkit::Button>();
    object.AddComponent<Kelvo::Framework::UI::ButtonScale>();
    object.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = _click;
    auto& label = Label(object, "", 24, light ? INK : Color::White());
    // Clear of the edges: a long caption wraps instead of touching them.
    label.gameObject().GetComponent<RectTransform>()->Stretch({16, 0}, {-16, 0});
    Localized(label, key);
    return button;
}

// The caption is a sibling of the field, not its child, so hiding or moving the field's object
// leaves the caption where it is.
InputField& FormBuilder::Field(const std::string& name, GameObject& parent, const std::string& captionKey,
                               Vector2 position, bool password, Vector2 size) {
    auto& caption =
        Caption(name + " Caption", parent, captionKey, {position.x, position.y + size.y / 2 + 14}, {size.x, 26}, 20);
    caption.alignment = TextAnchor::MiddleLeft;
    auto& object = Box(name, parent, position, size);
    auto& field = object.AddComponent<InputField>();
    field.contentType = password ? ContentType::Password : ContentType::Standard;
    object.AddComponent<Kelvo::Framework::UI::InputFieldOnValueChangeSound>().audioClip = _key;
    auto& text = Label(object, "", 24, INK);
    text.gameObject().GetComponent<RectTransform>()->Stretch({FIELD_PADDING, 0}, {-FIELD_PADDING, 0});
    text.alignment = TextAnchor::MiddleLeft;
    field.textComponent = text;
    return field;
}

Dropdown& FormBuilder::Dropdown(const std::string& name, GameObject& parent, const std::string& promptKey,
                                Vector2 position, Vector2 size) {
    auto& object = Box(name, parent, position, size);
    auto& dropdown = object.AddComponent<Platform::Toolkit::Dropdown>();
    dropdown.itemHeight = 44.0f;
    object.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = _click;
    auto& caption = Label(object, "", 22, INK);
    // The right inset is 16 + 36 = 52. The arrow, 32 wide and centred 26 from the edge, covers 10
    // to 42, which leaves 10 units between it and a long caption.
    caption.gameObject().GetComponent<RectTransform>()->Stretch({FIELD_PADDING, 0}, {-FIELD_PADDING - 36, 0});
    caption.alignment = TextAnchor::MiddleLeft;
    Localized(caption, promptKey);
    dropdown.captionText = caption;
    Label(Placed("Arrow", object, {size.x / 2 - 26, 0}, {32, size.y}), "▼", 22, MAKER_MAGENTA);
    return dropdown;
}

// The width must be more than 52, the part taken by the box and its gap. For 700 the box spans
// -350 to -310 and the caption -298 to 350, a gap of 12.
Toggle& FormBuilder::Toggle(const std::string& name, GameObject& parent, const std::string& key, Vector2 position,
                            float width) {
    auto& object = Placed(name, parent, position, {width, 44});
    object.AddComponent<Image>().color = Color::Clear();  // the whole row takes the click
    auto& toggle = object.AddComponent<Platform::Toolkit::Toggle>();
    object.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = _click;
    auto& box = Placed("Box", object, {-width / 2 + 20, 0}, {40, 40});
    box.AddComponent<Image>().sprite = "PimApp/FormBox";
    // The box and the tick ignore the pointer, so a press on them lands on the row, which holds
    // the Toggle.
    box.GetComponent<Image>()->raycastTarget = false;
    auto& check = Placed("Checkmark", box, {0, 0}, {40, 40});
    check.AddComponent<Image>().sprite = "PimApp/FormCheck";
    check.GetComponent<Image>()->raycastTarget = false;
    toggle.checkmark = check;
    auto& caption = Caption("Label", object, key, {26, 0}, {width - 52, 44}, 20);
    caption.alignment = TextAnchor::MiddleLeft;
    return toggle;
}

// Returns the scrollbar and hands the label back through the reference, replacing whatever it
// pointed to; the caller sets the text.
Scrollbar& FormBuilder::ScrolledText(GameObject& page, Text*& label) {
    auto& view = _engine.CreateObject("View", &page);
    // The right inset is 18 + 14 + 8 = 40: page padding, scrollbar and a gap of 8. The track below
    // takes the strip from 32 to 18 units inside the right edge.
    view.AddComponent<RectTransform>().Stretch({PAGE_PADDING, PAGE_PADDING},
                                               {-PAGE_PADDING - SCROLLBAR_WIDTH - 8, -PAGE_PADDING});
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& content = _engine.CreateObject("Text", &view);
    auto& rect = content.AddComponent<RectTransform>();
    // Anchored along the view's top edge with no offsets, the text takes the view's width and
    // starts with no height of its own.
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.offsetMin = rect.offsetMax = {0, 0};
    label = &content.AddComponent<Text>();
    label->fontSize = 22;
    label->color = INK;
    label->alignment = TextAnchor::UpperLeft;
    label->raycastTarget = false;

    auto& track = _engine.CreateObject("Scrollbar", &page);
    auto& trackRect = track.AddComponent<RectTransform>();
    trackRect.anchorMin = {1.0f, 0.0f};
    trackRect.anchorMax = {1.0f, 1.0f};
    trackRect.offsetMin = {-PAGE_PADDING - SCROLLBAR_WIDTH, PAGE_PADDING};
    trackRect.offsetMax = {-PAGE_PADDING, -PAGE_PADDING};
    track.AddComponent<Image>().color = SOFT_MAGENTA;
    auto& bar = track.AddComponent<Scrollbar>();
    auto& handle = _engine.CreateObject("Handle", &track);
    handle.AddComponent<RectTransform>().Stretch();
    auto& handleImage = handle.AddComponent<Image>();
    handleImage.color = MAKER_MAGENTA;
    // Presses pass through the handle to the track, whose object holds the Scrollbar.
    handleImage.raycastTarget = false;
    bar.handleRect = handle.GetComponent<RectTransform>();
    // Joined last, when both the text's rectangle and the scrollbar exist.
    scroll.content = rect;
    scroll.verticalScrollbar = bar;
    return bar;
}

}  // namespace PimAppContent
