/*
 * Turns the user-interface canvases into commands on the draw list, whose screenSize must be set
 * beforehand. PaintCanvases orders the root canvases and notes the focused text and its
 * composition, which PaintText relies on later. Paint then goes down each tree, handing every
 * child its parent's map and rectangle. Rectangles stay in canvas units on the way, and the map
 * takes them to the screen only as commands and clips are made.
 */
#include "platform/render/CanvasPainter.h"

#include "platform/engine/Engine.h"
#include "platform/input/TextInput.h"
#include "platform/render/TextureStore.h"
#include "platform/text/Utf8.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasPlacement.h"
#include "platform/toolkit/EventSystem.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/ScrollRect.h"
#include "platform/toolkit/Selectable.h"
#include "platform/toolkit/Text.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

constexpr const char* CARET = "|";

// The search starts at the parent so that the canvas does not find itself. A nested canvas is left
// out because the walk from the canvas above reaches its objects anyway.
bool IsRoot(const Toolkit::Canvas& canvas) {
    const GameObject* parent = canvas.gameObject().parent();
    return parent == nullptr || parent->GetComponentInParent<Toolkit::Canvas>() == nullptr;
}

// The upright box around the mapped corners, which grows when the map turns: a 2 by 2 square
// turned by 45 degrees gives a box about 2.83 wide.
Rect Bounds(const Affine2D& map, const Rect& rect) {
    const Vector2 p[] = {map.Apply(rect.min), map.Apply({rect.max.x, rect.min.y}), map.Apply(rect.max),
                         map.Apply({rect.min.x, rect.max.y})};
    Rect out{p[0], p[0]};
    for (const Vector2& v : p) {
        out.min = {std::min(out.min.x, v.x), std::min(out.min.y, v.y)};
        out.max = {std::max(out.max.x, v.x), std::max(out.max.y, v.y)};
    }
    return out;
}

// Rectangles that do not meet give a min beyond the max: x ranges 0 to 10 and 20 to 30 come out as
// min 20, max 10.
Rect Intersect(const Rect& a, const Rect& b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace

void CanvasPainter::PaintCanvases() {
    std::vector<const Toolkit::Canvas*> roots;
    for (const Toolkit::Canvas* canvas : _engine.FindObjectsOfType<Toolkit::Canvas>())
        if (IsRoot(*canvas)) roots.push_back(canvas);
    // Stable, so canvases with equal sorting orders keep the order in which the engine listed
    // them.
    std::stable_sort(roots.begin(), roots.end(), [](const Toolkit::Canvas* a, const Toolkit::Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    // The focused field ends in a caret, after any text being composed in an input method;
    // a password's composition is masked like its text.
    if (const auto* events = Toolkit::EventSystem::Current(_engine);
        events != nullptr && events->selectedGameObject() != nullptr) {
        const auto* field = events->selectedGameObject()->GetComponent<Toolkit::InputField>();
        if (field != nullptr && field->IsFocused() && field->textComponent) {
            // Kept as an address: PaintText recognises the focused text by comparing pointers, not
            // contents.
            _focusedText = field->textComponent.Get();
            _composition = TextInput::Of(_engine).composition();
            if (field->contentType == Toolkit::ContentType::Password)
                _composition = std::string(Utf8Length(_composition), '*');
        }
    }

    const Vector2 screen = _list.screenSize;
    for (const Toolkit::Canvas* canvas : roots) {
        const Vector2 size = canvas->referenceSize;
        // A canvas without width or height cannot be scaled to fit the screen.
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        Paint(canvas->gameObject(), Toolkit::CanvasToScreen(*canvas, screen), Rect{{0.0f, 0.0f}, size}, true);
    }
    SetClip(std::nullopt);
}

// _clip mirrors the last clip written to the list, so a repeated clip adds no command. Every
// change must go through here, or the comparison would work from a stale value.
void CanvasPainter::SetClip(std::optional<Rect> clip) {
    if (clip == _clip) return;
    _clip = clip;
    _list.commands.emplace_back(DrawClip{clip});
}

void CanvasPainter::Paint(const GameObject& object, const Affine2D& parentMap, const Rect& parentRect, bool root) {
    // Returning here leaves out the object's children as well.
    if (!object.activeSelf() || object.IsPendingDestroy()) return;
    // As the toolkit resolves it (a root canvas spans its reference size, unscaled), and
    // turned about the pivot as well.
    Rect rect = parentRect;
    Affine2D map = parentMap;
    if (!root) {
        // Without a RectTransform the object takes its parent's whole rectangle and turns and
        // scales about the centre.
        Vector2 pivot{0.5f, 0.5f};
        if (const auto* t = object.GetComponent<Toolkit::RectTransform>()) {
            const Vector2 size = parentRect.size();
            // Anchors are fractions of the parent's size and offsets are units added to them. In a
            // parent spanning 0 to 800, anchors of 0.5 with offsets -50 and 50 give 350 to 450.
            rect.min = {parentRect.min.x + t->anchorMin.x * size.x + t->offsetMin.x,
                        parentRect.min.y + t->anchorMin.y * size.y + t->offsetMin.y};
            rect.max = {parentRect.min.x + t->anchorMax.x * size.x + t->offsetMax.x,
                        parentRect.min.y + t->anchorMax.y * size.y + t->offsetMax.y};
            pivot = t->pivot;
        }
        const Vector2 at{rect.min.x + pivot.x * rect.width(), rect.min.y + pivot.y * rect.height()};
        const Transform& tr = object.transform();
        // Read from the right: move the pivot to the origin, scale, turn, move back, then apply
        // the parent's map. With the pivot at 400 and a scale of 2, 450 lands on 500 before the
        // parent's map. The scale lives only in the map, so children still resolve their anchors
        // against the unscaled rect.
        map = parentMap * Affine2D::Translation(at) * Affine2D::Rotation(tr.localEulerAngles.z) *
              Affine2D::Scale({tr.localScale.x, tr.localScale.y}) * Affine2D::Translation({-at.x, -at.y});
    }

    for (const auto* image : object.GetComponents<Toolkit::Image>()) {
        if (image->color.a <= 0.0f || rect.width() <= 0.0f || rect.height() <= 0.0f) continue;
        DrawQuad quad;
        quad.corners = {map.Apply(rect.min), map.Apply({rect.max.x, rect.min.y}), map.Apply(rect.max),
                        map.Apply({rect.min.x, rect.max.y})};
        // A texture set directly wins over the sprite's name; with neither, the quad has no
        // texture.
        quad.texture = image->texture          ? image->texture
                       : image->sprite.empty() ? nullptr
                                               : TextureStore::Of(_engine).Get(image->sprite);
        const auto* control = object.GetComponent<Toolkit::Selectable>();
        quad.color = control != nullptr ? control->Shown(image->color) : image->color;
        _list.commands.emplace_back(std::move(quad));
    }
    for (const auto* text : object.GetComponents<Toolkit::Text>()) PaintText(*text, map, rect);

    // Every object leaves the clip as it found it, so a scroll rect's cut ends with it.
    const std::optional<Rect> outer = _clip;
    // The object's own images and texts are already painted, so the cut applies only to its
    // children. Inside another scroll rect it can only shrink: 0 to 100 met by 50 to 150 leaves 50
    // to 100. For a turned scroll rect the cut is the box around it.
    if (object.GetComponent<Toolkit::ScrollRect>() != nullptr) {
        const Rect own = Bounds(map, rect);
        SetClip(outer ? Intersect(*outer, own) : own);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Paint(object.Child(i), map, rect, false);
    SetClip(outer);
}

void CanvasPainter::PaintText(const Toolkit::Text& text, const Affine2D& map, const Rect& rect) {
    const bool focused = &text == _focusedText;
    // A focused field is drawn even when empty, since its caret must show.
    if (text.color.a <= 0.0f || (text.text.empty() && !focused)) return;
    DrawText draw;
    draw.rect = Bounds(map, rect);
    // The determinant is the factor by which the map changes areas, so its root is one even scale
    // for the font: 2 by 2 gives 2, while 2 by 0.5 gives 1. Turning does not alter it, and the
    // absolute value allows for mirrored maps.
    draw.scale = std::sqrt(std::abs(map.a * map.d - map.b * map.c));
    draw.fontSize = text.fontSize;
    draw.alignment = text.alignment;
    // A copy, so the composition and the caret added below do not enter the component's own text.
    draw.text = text.text;
    // Composition shows apart from the typed text: fainter, until the input method commits it.
    if (focused && !_composition.empty()) draw.text += "<color=#8080A0>" + _composition + "</color>";
    if (focused) draw.text += CARET;
    draw.color = text.color;
    _list.commands.emplace_back(std::move(draw));
}

}  // namespace Platform
