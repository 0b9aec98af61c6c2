#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace Platform::UI {

// Something a canvas draws: it has a colour and, when it is a raycast target, it catches
// the pointer over its rectangle (whatever its alpha), so what lies below gets nothing.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace Platform::UI
