/*
 * Builds panel parts by layering small steps: Node and Placed create a child and give it its
 * RectTransform, Label and Caption put a Text on such a child, and TextButton and Field combine a
 * face, a control, its texts and a sound. Each object is attached to the given parent as it is
 * created, and the caller gets a reference back to adjust further. No state is kept here between
 * calls.
 */
#include "app/PanelParts.h"

#include "localization/KelvoLocalize.h"
#include "platform/audio/AudioFile.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "ui/ButtonScale.h"
#include "ui/ButtonSound.h"
#include "ui/InputFieldOnValueChangeSound.h"

namespace PimAppContent::PanelParts {

using Platform::Color;
using Platform::Engine;
using Platform::GameObject;
using Platform::Vector2;
using namespace Platform::Toolkit;

std::shared_ptr<Platform::AudioClip> Sound(Engine& engine, const std::string& name) {
    return Platform::AudioFile::Load(engine.resources(), "PimApp/" + name, engine.log());
}

GameObject& Node(Engine& engine, const std::string& name, GameObject& parent) {
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Stretch();
    return object;
}

GameObject& Placed(Engine& engine, const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    auto& object = engine.CreateObject(name, &parent);
    object.AddComponent<RectTransform>().Place(anchor, position, size);
    return object;
}

GameObject& Placed(Engine& engine, const std::string& name, GameObject& parent, Vector2 position, Vector2 size) {
    return Placed(engine, name, parent, {0.5f, 0.5f}, position, size);
}

Text& Label(Engine& engine, const std::string& name, GameObject& parent, const std::string& text, int fontSize) {
    auto& label = Node(engine, name, parent).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.raycastTarget = false;
    return label;
}

Text& Caption(Engine& engine, const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
              const std::string& key, int fontSize) {
    // No text is set on the label itself: the words come through the KelvoLocalize beside it,
    // found by key and sheet. Label, in contrast, takes its text directly and leaves the colour to
    // the caller.
    auto& object = Placed(engine, name, parent, {0.5f, 0.5f}, position, size);
    auto& label = object.AddComponent<Text>();
    label.fontSize = fontSize;
    label.raycastTarget = false;
    label.color = INK;
    auto& localize = object.AddComponent<Kelvo::Framework::Localization::KelvoLocalize>();
    localize.key = key;
    localize.sheet = SHEET;
    return label;
}

Button& TextButton(Engine& engine, const std::string& name, GameObject& parent, Vector2 position, Vector2 size,
                   const std::string& key, Color face, std::function<void()> action) {
    auto& object = Placed(engine, name, parent, {0.5f, 0.5f}, position, size);
    object.AddComponent<Image>().color = face;
    auto& button = object.AddComponent<Button>();
    // The connection returned by Connect is a temporary, so it is released here rather than kept
    // by the caller.
    button.onClick.Connect(std::move(action)).Release();
    object.AddComponent<Kelvo::Framework::UI::ButtonScale>();
    object.AddComponent<Kelvo::Framework::UI::ButtonSound>().audioClip = Sound(engine, "Click");
    // The caption has the same size as the face and picks its font by height: a button 70 units
    // high gets 30, one of 64 gets 24.
    auto& caption = Caption(engine, "Label", object, {0, 0}, size, key, size.y >= 70.0f ? 30 : 24);
    // This replaces the INK that Caption has set. The comparison is exact, so a magenta that
    // differs slightly from MAKER_MAGENTA keeps the dark caption.
    caption.color = face == MAKER_MAGENTA ? Color::White() : INK;
    return button;
}

InputField& Field(Engine& engine, const std::string& name, GameObject& parent, Vector2 position,
                  const std::string& placeholderKey, ContentType contentType) {
    constexpr Vector2 SIZE{460.0f, 64.0f};
    auto& object = Placed(engine, name, parent, {0.5f, 0.5f}, position, SIZE);
    object.AddComponent<Image>().color = Color::White();
    auto& field = object.AddComponent<InputField>();
    field.contentType = contentType;
    field.characterLimit = 64;
    auto& text = Label(engine, "Text", object, "", 28);
    text.alignment = Platform::TextAnchor::MiddleLeft;
    text.color = INK;
    // Label has spread the text over the whole field; this second Stretch pulls it in by 16 units
    // on the left and on the right.
    text.gameObject().GetComponent<RectTransform>()->Stretch({16, 0}, {-16, 0});
    field.textComponent = text;
    // The width is 460 - 32 = 428, centred, so the placeholder keeps the same 16-unit margins as
    // the typed text and both start at the same place.
    auto& placeholder = Caption(engine, "Placeholder", object, {0, 0}, SIZE - Vector2{32, 0}, placeholderKey, 28);
    placeholder.alignment = Platform::TextAnchor::MiddleLeft;
    placeholder.color = Color{0.6f, 0.6f, 0.6f, 1.0f};
    field.placeholder = placeholder.gameObject();
    object.AddComponent<Kelvo::Framework::UI::InputFieldOnValueChangeSound>().audioClip = Sound(engine, "Key");
    return field;
}

}  // namespace PimAppContent::PanelParts
