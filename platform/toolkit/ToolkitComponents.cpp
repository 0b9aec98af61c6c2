/*
 * Tells a component registry which toolkit types scene files can name, and which C++ members their
 * field and event names reach. RegisterToolkitComponents makes one registration per type and
 * chains the type's own fields and events onto it; Drawn and Control first add the members that
 * come from Graphic and Selectable. The strings belong to the scene format: renaming a C++ member
 * leaves scene files valid, while changing a string breaks those that use it.
 */
#include "platform/toolkit/ToolkitComponents.h"

#include "platform/prefab/TypeRegistration.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/Dropdown.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/InteractionGroup.h"
#include "platform/toolkit/KeyboardForm.h"
#include "platform/toolkit/LayoutElement.h"
#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Scrollbar.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"
#include "platform/toolkit/VerticalLayoutGroup.h"

namespace Platform::Toolkit {

using Prefab::EnumKind;
using Prefab::PictureKind;
using Prefab::Register;
using Prefab::TypeRegistration;

namespace {

// Scene files give an anchor by one of these five names; a value added to TextAnchor needs its own
// pair here before a scene can use it.
const EnumKind<TextAnchor> TEXT_ANCHORS{{{"UpperLeft", TextAnchor::UpperLeft},
                                         {"UpperCenter", TextAnchor::UpperCenter},
                                         {"MiddleLeft", TextAnchor::MiddleLeft},
                                         {"MiddleCenter", TextAnchor::MiddleCenter},
                                         {"LowerCenter", TextAnchor::LowerCenter}}};
const EnumKind<ContentType> CONTENT_TYPES{{{"Standard", ContentType::Standard}, {"Password", ContentType::Password}}};

// The fields every graphic has.
template <class G>
TypeRegistration<G> Drawn(TypeRegistration<G> type) {
    // These point at Graphic's members, so G has to derive from Graphic. Handing the registration
    // back lets the caller go on with the type's own fields, as Image does with its sprite.
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
    return type;
}

// The fields every control has.
template <class S>
TypeRegistration<S> Control(TypeRegistration<S> type) {
    type.Field("interactable", &Selectable::interactable).Field("disabledColor", &Selectable::disabledColor);
    return type;
}

}  // namespace

void RegisterToolkitComponents(Prefab::ComponentRegistry& registry) {
    Register<Canvas>(registry, "Canvas")
        .Field("referenceSize", &Canvas::referenceSize)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // The sprite is registered with an explicit kind, as the enum fields are, while the colour
    // added by Drawn needs none.
    Drawn(Register<Image>(registry, "Image")).Field("sprite", &Image::sprite, PictureKind{});
    Drawn(Register<Text>(registry, "Text"))
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment, TEXT_ANCHORS);
    Control(Register<Button>(registry, "Button"))
        .Event("onClick", &Button::onClick)
        .Event("onRefused", &Button::onRefused);
    Control(Register<InputField>(registry, "InputField"))
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType, CONTENT_TYPES)
        .Field("characterLimit", &InputField::characterLimit)
        .Event("onValueChanged", &InputField::onValueChanged);
    // Not passed through Control, so the form has no "interactable" or "disabledColor" in a scene
    // file; its two buttons carry their own.
    Register<KeyboardForm>(registry, "KeyboardForm")
        .Field("submitButton", &KeyboardForm::submitButton)
        .Field("closeButton", &KeyboardForm::closeButton);
    Control(Register<Dropdown>(registry, "Dropdown"))
        .Field("captionText", &Dropdown::captionText)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Event("onValueChanged", &Dropdown::onValueChanged);
    Control(Register<Toggle>(registry, "Toggle"))
        .Field("checkmark", &Toggle::checkmark)
        .Event("onValueChanged", &Toggle::onValueChanged);
    Control(Register<Scrollbar>(registry, "Scrollbar"))
        .Field("handleRect", &Scrollbar::handleRect)
        .Event("onValueChanged", &Scrollbar::onValueChanged);
    Register<ScrollRect>(registry, "ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    // This "interactable" is the group's own member, separate from the Selectable one that Control
    // registers under the same name.
    Register<InteractionGroup>(registry, "InteractionGroup")
        .Field("interactable", &InteractionGroup::interactable)
        .Field("ignoreParentGroups", &InteractionGroup::ignoreParentGroups);
    Register<LayoutElement>(registry, "LayoutElement")
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("ignoreLayout", &LayoutElement::ignoreLayout);
    // Both members start at 0, which is what a scene that leaves them out gets.
    Register<VerticalLayoutGroup>(registry, "VerticalLayoutGroup")
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("padding", &VerticalLayoutGroup::padding);
}

}  // namespace Platform::Toolkit
