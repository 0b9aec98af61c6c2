#pragma once

#include "platform/render/Affine2D.h"
#include "platform/render/DrawList.h"

#include <optional>
#include <string>

namespace Platform {

class Engine;
class GameObject;
namespace UI {
class Canvas;
class Text;
}  // namespace UI

// Draws the user-interface toolkit: every active root canvas, lower sorting orders first,
// each in tree order (later siblings and children on top). Rectangles resolve against
// their parents as the toolkit lays them out; an object's scale and its turn about z
// apply about its pivot, to its children too. A scroll rect cuts its content to itself.
// The canvas is fitted into the screen and centred, as the event system maps the pointer.
class CanvasPainter {
public:
    CanvasPainter(Engine& engine, DrawList& list) : _engine(engine), _list(list) {}
    void PaintCanvases();

private:
    void Paint(const GameObject& object, const Affine2D& parentMap, const UI::Rect& parentRect, bool root);
    void PaintText(const UI::Text& text, const Affine2D& map, const UI::Rect& rect);
    void SetClip(std::optional<UI::Rect> clip);

    Engine& _engine;
    DrawList& _list;
    std::optional<UI::Rect> _clip;
    const UI::Text* _composingInto = nullptr;
    std::string _composition;
};

}  // namespace Platform
