/*
 * Walks the object tree from the engine's roots and appends quads and texts to the draw list,
 * parents before children. Paint handles one object and recurses, carrying down the product of the
 * panel alphas; Quad turns a centre, size, scale and angle into corners. Widgets supply their own
 * screen centre, while particles get their offset from ContentOrigin. Since commands are only
 * appended, the order of the steps in Paint decides what covers what.
 */
#include "platform/render/WidgetPainter.h"

#include "platform/animation/ParticleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Affine2D.h"
#include "platform/render/TextureStore.h"
#include "platform/toolkit/Canvas.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/SpriteWidget.h"
#include "platform/widgets/WidgetLabel.h"
#include "platform/widgets/WidgetPanel.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// The quad of `size` centred at `centre`, scaled and turned about its centre.
DrawQuad Quad(Vector2 centre, Vector2 size, Vector2 scale, float degrees) {
    // The rightmost factor applies first: corner offsets are scaled, then turned, then moved to
    // the centre. In another order the turn or scale would also shift the centre.
    const Affine2D m = Affine2D::Translation(centre) * Affine2D::Rotation(degrees) * Affine2D::Scale(scale);
    const Vector2 h = size * 0.5f;
    DrawQuad quad;
    quad.corners = {m.Apply({-h.x, -h.y}), m.Apply({h.x, -h.y}), m.Apply({h.x, h.y}), m.Apply({-h.x, h.y})};
    return quad;
}

// Where the children of `object` have their origin: the positions of it and its
// ancestors, less the scroll of every scroll view among them.
Vector2 ContentOrigin(const GameObject* object) {
    Vector2 at;
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        at = at + Vector2{o->transform().localPosition.x, o->transform().localPosition.y};
        // Scrolling moves content towards smaller x: an origin at 100 with a scroll of 30 ends at
        // 70. A scroll view on the starting object itself counts as well.
        if (const auto* scroll = o->GetComponent<ScrollView>()) at.x -= scroll->scrollX();
    }
    return at;
}

Color Faded(Color color, float alpha) { return color.WithAlpha(color.a * alpha); }

}  // namespace

void WidgetPainter::PaintRoots() {
    for (const GameObject* root : _engine.rootObjects()) Paint(*root, 1.0f);
}

// Draws the object's widget, then its particles, then its children. The alpha is a copy, so a
// panel's fade reaches its descendants but not its siblings.
void WidgetPainter::Paint(const GameObject& object, float alpha) {
    // Returning here skips the whole subtree, so nothing below a canvas is drawn as a widget.
    if (!object.activeSelf() || object.IsPendingDestroy() || object.GetComponent<Toolkit::Canvas>() != nullptr) return;
    // Nested panels multiply: 0.5 inside 0.5 gives 0.25.
    if (const auto* panel = object.GetComponent<WidgetPanel>()) alpha *= panel->alpha();
    if (alpha <= 0.0f) return;

    if (const auto* widget = object.GetComponent<Widget>()) {
        const Vector3& s = object.transform().localScale;
        const Vector2 centre = widget->screenCenter();
        const float degrees = object.transform().localEulerAngles.z;
        const auto* sprite = dynamic_cast<const SpriteWidget*>(widget);
        // Null without a sprite widget, without an atlas, or when the atlas has no sprite of that
        // name. In the last case neither branch below draws a picture, though a slider or label on
        // the object still appears.
        const SpriteAtlas::Sprite* cut =
            sprite != nullptr && sprite->atlas ? sprite->atlas->Find(sprite->spriteName()) : nullptr;
        if (cut != nullptr) {
            DrawQuad quad = Quad(centre, widget->size, {s.x, s.y}, degrees);
            quad.texture = TextureStore::Of(_engine).Get(sprite->atlas->texture());
            // A placeholder stands for the whole atlas when its picture is missing.
            if (quad.texture != TextureStore::Placeholder()) {
                const auto w = static_cast<float>(quad.texture->width);
                const auto h = static_cast<float>(quad.texture->height);
                // Texture coordinates are fractions of the picture: a cut at x 64, 32 wide, in a
                // picture 256 wide runs from 0.25 to 0.375.
                quad.uv = {{static_cast<float>(cut->x) / w, static_cast<float>(cut->y) / h},
                           {static_cast<float>(cut->x + cut->width) / w, static_cast<float>(cut->y + cut->height) / h}};
            }
            quad.color = Faded(Color::White(), alpha);
            _list.commands.emplace_back(std::move(quad));
        } else if (sprite != nullptr && !sprite->atlas) {
            // Its atlas could not be loaded (the log said why): still there to be seen and tapped.
            DrawQuad quad = Quad(centre, widget->size, {s.x, s.y}, degrees);
            quad.texture = TextureStore::Placeholder();
            quad.color = Faded(Color::White(), alpha);
            _list.commands.emplace_back(std::move(quad));
        }
        if (const auto* slider = object.GetComponent<Slider>()) {
            // The track goes in before the fill, which therefore lies over it.
            DrawQuad track = Quad(centre, widget->size, {s.x, s.y}, degrees);
            track.color = Faded(SLIDER_TRACK, alpha);
            _list.commands.emplace_back(track);
            const float filled = widget->size.x * slider->value();
            if (filled > 0.0f) {
                // The fill starts at the left edge, so its centre moves with its width: a size of
                // 200 at value 0.25 fills 50, centred at -100 + 25 = -75 from the widget's centre.
                const Vector2 left{-widget->size.x * 0.5f + filled * 0.5f, 0.0f};
                // The offset takes the same turn and scale as the track, which keeps the fill on
                // it when the widget is rotated.
                const Affine2D m = Affine2D::Rotation(degrees) * Affine2D::Scale({s.x, s.y});
                DrawQuad fill = Quad(centre + m.Apply(left), {filled, widget->size.y}, {s.x, s.y}, degrees);
                fill.color = Faded(SLIDER_FILL, alpha);
                _list.commands.emplace_back(fill);
            }
        }
        if (const auto* label = object.GetComponent<WidgetLabel>(); label != nullptr && !label->text.empty()) {
            const Widget::Rect r = widget->screenRect();
            DrawText text;
            text.rect = {{r.xMin, r.yMin}, {r.xMax, r.yMax}};
            // A mirrored widget has a negative scale; its text keeps a positive size.
            text.scale = std::abs(s.y);
            // Taken from the unscaled height, as the scale travels separately: a height of 40
            // gives size 22. The lower bound keeps a very flat widget from asking for size 0.
            text.fontSize = std::max(1, static_cast<int>(std::lround(widget->size.y * LABEL_HEIGHT)));
            text.wrap = false;
            text.text = label->text;
            text.color = Faded(LABEL_COLOR, alpha);
            _list.commands.emplace_back(std::move(text));
        }
    }
    if (object.GetComponent<ParticleSystem>() != nullptr) PaintParticles(object, alpha);
    for (std::size_t i = 0; i < object.childCount(); ++i) Paint(object.Child(i), alpha);
}

void WidgetPainter::PaintParticles(const GameObject& object, float alpha) {
    // Particle positions count from the parent's origin, so the object's own position is not added
    // here.
    const Vector2 origin = ContentOrigin(object.parent());
    const auto dot = TextureStore::Dot();
    for (const auto* system : object.GetComponents<ParticleSystem>()) {
        for (const auto& p : system->particles()) {
            // Falls from 1 at birth to 0 at the end: age 1.5 of a lifetime of 2 leaves 0.25. A
            // lifetime of zero or less counts as over, which also avoids dividing by it.
            const float life = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
            if (life <= 0.0f || p.size <= 0.0f) continue;
            DrawQuad quad = Quad(origin + Vector2{p.position.x, p.position.y}, {p.size, p.size}, {1.0f, 1.0f}, 0.0f);
            quad.texture = dot;
            // Three fades multiply: the particle's own alpha 0.8, life 0.25 and panel alpha 0.5
            // give 0.1.
            quad.color = {p.color.r, p.color.g, p.color.b, p.color.a * life * alpha};
            _list.commands.emplace_back(std::move(quad));
        }
    }
}

}  // namespace Platform
