#pragma once

#include "platform/graphics/DrawList.h"

namespace Platform {

class Engine;
class GameObject;

// Draws the widget package's objects (everything outside a canvas) in tree order, later
// siblings and children on top: sprite widgets (a placeholder for one whose atlas could
// not be loaded), sliders, labels and the particles of particle systems. A widget
// panel's alpha fades everything below it.
class WidgetPainter {
public:
    explicit WidgetPainter(Engine& engine, DrawList& list) : _engine(engine), _list(list) {}
    void PaintRoots();

    // A label's text is this fraction of its widget's height.
    static constexpr float LABEL_HEIGHT = 0.55f;
    static constexpr Color LABEL_COLOR{0.12f, 0.12f, 0.16f, 1.0f};
    static constexpr Color SLIDER_TRACK{0.1f, 0.1f, 0.12f, 0.55f};
    static constexpr Color SLIDER_FILL{1.0f, 1.0f, 1.0f, 0.95f};

private:
    void Paint(const GameObject& object, float alpha);
    void PaintParticles(const GameObject& object, float alpha);

    Engine& _engine;
    DrawList& _list;
};

}  // namespace Platform
