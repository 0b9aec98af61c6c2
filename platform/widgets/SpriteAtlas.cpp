#include "platform/widgets/SpriteAtlas.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

namespace Platform {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const Resources& resources, std::string_view name, Log& log) {
    const auto text = resources.LoadText(name);
    if (!text) {
        log.Error("Sprite atlas '" + std::string(name) + "' couldn't be loaded: no such resource");
        return nullptr;
    }
    try {
        auto description = Json::Read<Description>(*text);
        if (!description) throw Json::JsonError("empty text");
        for (const auto& s : description->sprites)
            if (s.width <= 0 || s.height <= 0) throw Json::JsonError("sprite '" + s.name + "' has no size");
        return std::make_shared<SpriteAtlas>(std::move(*description));
    } catch (const Json::JsonError& e) {
        log.Error("Sprite atlas '" + std::string(name) + "' couldn't be loaded: " + e.what());
        return nullptr;
    }
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const noexcept {
    for (const auto& s : _description.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Platform
