#pragma once

#include "platform/json/JsonFields.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Log;
class Resources;

// Named sprites cut from one texture. Described by a JSON resource:
// {"texture":"sprites/dog","sprites":[{"name":"dog_0","x":0,"y":0,"width":96,"height":96},...]}
class SpriteAtlas {
public:
    struct Sprite {
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        PIM_JSON_FIELDS(Sprite, name, x, y, width, height)
    };
    struct Description {
        std::string texture;  // resource name of the PNG, without extension
        std::vector<Sprite> sprites;
        PIM_JSON_FIELDS(Description, texture, sprites)
    };

    explicit SpriteAtlas(Description description) : _description(std::move(description)) {}

    // The atlas of a JSON resource; a missing or unreadable one is logged as an error and gives none.
    [[nodiscard]] static std::shared_ptr<SpriteAtlas> Load(const Resources& resources, std::string_view name, Log& log);

    [[nodiscard]] const std::string& texture() const noexcept { return _description.texture; }
    [[nodiscard]] const std::vector<Sprite>& sprites() const noexcept { return _description.sprites; }
    [[nodiscard]] const Sprite* Find(std::string_view name) const noexcept;

private:
    Description _description;
};

}  // namespace Platform
