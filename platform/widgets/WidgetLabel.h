#pragma once

#include "platform/engine/Component.h"

#include <string>

namespace Platform {

// A line of text drawn by the widget package.
class WidgetLabel : public Component {
public:
    std::string text;
};

}  // namespace Platform
