#pragma once

#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/Widget.h"

#include <memory>
#include <string>

namespace Platform {

// Shows one sprite of an atlas, chosen by name.
class SpriteWidget : public Widget {
public:
    std::shared_ptr<SpriteAtlas> atlas;

    [[nodiscard]] const std::string& spriteName() const noexcept { return _spriteName; }
    // False, with nothing changed, when the atlas has no sprite of that name.
    bool SetSpriteName(const std::string& name);
    // Resizes the widget to the current sprite's pixel size.
    void MakePixelPerfect();

private:
    std::string _spriteName;
};

}  // namespace Platform
