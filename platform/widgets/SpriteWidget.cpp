/*
 * Selects an atlas sprite by name and can take over its pixel size; without an atlas or a matching
 * sprite, the widget stays unchanged.
 */
#include "platform/widgets/SpriteWidget.h"

namespace Platform {

bool SpriteWidget::SetSpriteName(const std::string& name) {
    if (!atlas || atlas->Find(name) == nullptr) return false;
    _spriteName = name;
    return true;
}

void SpriteWidget::MakePixelPerfect() {
    if (!atlas) return;
    if (const auto* sprite = atlas->Find(_spriteName))
        size = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

}  // namespace Platform
