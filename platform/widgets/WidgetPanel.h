#pragma once

#include "platform/engine/Component.h"

namespace Platform {

// Groups widgets; its alpha (0 to 1) fades everything it draws.
class WidgetPanel : public Component {
public:
    [[nodiscard]] float alpha() const noexcept { return _alpha; }
    void SetAlpha(float alpha) noexcept;

private:
    float _alpha = 1.0f;
};

}  // namespace Platform
