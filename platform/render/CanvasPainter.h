#pragma once

#include "platform/graphics/Affine2D.h"
#include "platform/graphics/DrawList.h"

#include <optional>
#include <string>

namespace Platform {

class Engine;
class GameObject;
namespace Toolkit {
class Canvas;
class Text;
}  // namespace Toolkit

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
    void Paint(const GameObject& object, const Affine2D& parentMap, const Rect& parentRect, bool root);
    void PaintText(const Toolkit::Text& text, const Affine2D& map, const Rect& rect);
    void SetClip(std::optional<Rect> clip);

    Engine& _engine;
    DrawList& _list;
    std::optional<Rect> _clip;
    const Toolkit::Text* _focusedText = nullptr;
    std::string _composition;
};

}  // namespace Platform
