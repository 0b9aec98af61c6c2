/*
 * Stores the panel's alpha, clamped to 0 to 1.
 */
#include "platform/widgets/WidgetPanel.h"

#include <algorithm>

namespace Platform {

void WidgetPanel::SetAlpha(float alpha) noexcept { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace Platform
