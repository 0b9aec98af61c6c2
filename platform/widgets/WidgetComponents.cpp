/*
 * Registers the widget package's types under their scene file names and checks sprite names and
 * label keys while a scene is being read. Plain members are bound directly, and private state goes
 * through setters or accessors. SpriteName and LabelKey work in two stages: they validate the
 * value at once, throwing an error that carries its origin, and return a setter that later writes
 * to the built component.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/prefab/TypeRegistration.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetButton.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetLocalization.h"
#include "platform/widgets/WidgetLocalize.h"
#include "platform/widgets/WidgetPanel.h"

namespace Platform {

using Prefab::ComponentType;
using Prefab::FieldContext;
using Prefab::FlagKind;
using Prefab::NumberKind;
using Prefab::Register;
using Prefab::TypeRegistration;

namespace {

// Adds the members declared in Widget, so W is Widget itself or derives from it.
template <class W>
TypeRegistration<W> Sized(TypeRegistration<W> type) {
    type.Field("size", &Widget::size).Field("raycastTarget", &Widget::raycastTarget);
    return type;
}

// A sprite is named within the atlas the same component is given.
ComponentType::Setter SpriteName(const FieldContext& context) {
    const Json::Value* atlasName = context.Sibling("atlas");
    if (atlasName == nullptr || !atlasName->Is(Json::Value::Kind::String))
        throw context.origin().Error("a sprite is named in its atlas: the widget needs an \"atlas\"");
    Prefab::Expect(context.value(), Json::Value::Kind::String, context.origin());
    const std::string name = context.value().AsString();
    // This atlas serves only to check the name. The setter captures the name alone and looks it up
    // again through the widget, so the widget's own atlas has to be assigned before the setter
    // runs.
    const auto atlas = context.Atlas(atlasName->AsString(), context.origin());
    if (atlas->Find(name) == nullptr)
        throw context.origin().Error("no sprite '" + name + "' in the atlas '" + atlasName->AsString() + "'");
    return [name](Component& component, const Prefab::BuiltObjects&) {
        static_cast<SpriteWidget&>(component).SetSpriteName(name);
    };
}

// Checks the key against the language current at reading time, so that language's texts must be
// added and selected beforehand; a key found only in another language is refused. The component
// keeps the key, not the text, and can therefore follow later language changes.
ComponentType::Setter LabelKey(const FieldContext& context) {
    Prefab::Expect(context.value(), Json::Value::Kind::String, context.origin());
    const std::string key = context.value().AsString();
    const auto& labels = WidgetLocalization::Of(context.engine());
    if (!labels.Has(key))
        throw context.origin().Error("no label '" + key + "' in the widgets' language '" + labels.language() + "'");
    return
        [key](Component& component, const Prefab::BuiltObjects&) { static_cast<WidgetLocalize&>(component).key = key; };
}

}  // namespace

void RegisterWidgetComponents(Prefab::ComponentRegistry& registry) {
    Sized(Register<Widget>(registry, "Widget"));
    Sized(Register<SpriteWidget>(registry, "SpriteWidget"))
        .Field("atlas", &SpriteWidget::atlas)
        .Custom("sprite", SpriteName)
        .Setter(
            "pixelPerfect",
            [](SpriteWidget& widget, bool pixelPerfect) {
                // Sizes the widget from its current sprite, so this needs the sprite set first.
                // False does nothing and leaves the size as it was.
                if (pixelPerfect) widget.MakePixelPerfect();
            },
            FlagKind{});
    Register<WidgetLabel>(registry, "WidgetLabel").Field("text", &WidgetLabel::text);
    // The return type is spelled out because a lambda would otherwise deduce a Signal by value
    // instead of a reference to the button's own.
    Register<WidgetButton>(registry, "WidgetButton").Event("onClick", [](WidgetButton& button) -> Signal<>& {
        return button.onClick();
    });
    Register<WidgetPanel>(registry, "WidgetPanel")
        .Setter(
            "alpha", [](WidgetPanel& panel, float alpha) { panel.SetAlpha(alpha); }, NumberKind<float>{});
    Register<Slider>(registry, "Slider")
        .Setter(
            "value", [](Slider& slider, float value) { slider.SetValue(value); }, NumberKind<float>{});
    // The scroll position has no name here, so a view starts at 0.
    Register<ScrollView>(registry, "ScrollView")
        .Field("viewWidth", &ScrollView::viewWidth)
        .Field("contentWidth", &ScrollView::contentWidth)
        .Field("wheelFactor", &ScrollView::wheelFactor)
        .Field("momentum", &ScrollView::momentum);
    Register<WidgetLocalize>(registry, "WidgetLocalize").Custom("key", LabelKey);
}

}  // namespace Platform
