#pragma once

#include "platform/engine/Component.h"
#include "platform/graphics/Color.h"

namespace Platform::Toolkit {

// Something a canvas draws: it has a colour and, when it is a raycast target, it catches
// the pointer over its rectangle (whatever its alpha), so what lies below gets nothing.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace Platform::Toolkit
