/*
 * Reads an atlas description from a JSON resource and finds its sprites by name. Load checks each
 * sprite before building the atlas, so one bad rectangle refuses the whole atlas.
 */
#include "platform/widgets/SpriteAtlas.h"

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/storage/Resources.h"

#include <limits>

namespace Platform {

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const Resources& resources, std::string_view name, Log& log) {
    const auto text = resources.LoadText(name, ".json");
    if (!text) {
        log.Error("Sprite atlas '" + std::string(name) + "' couldn't be loaded: no such resource");
        return nullptr;
    }
    const auto refuse = [&](const std::string& why) {
        log.Error("Sprite atlas '" + std::string(name) + "' couldn't be loaded: " + why);
        return nullptr;
    };
    auto description = Json::TryRead<Description>(*text);
    if (!description) return refuse(description.error().what());
    for (const auto& s : description->sprites) {
        // Sizes are checked first: with a positive width, the maximum minus the width can't
        // overflow below, whereas x + width could.
        if (s.width <= 0 || s.height <= 0) return refuse("sprite '" + s.name + "' has no size");
        // Its far corner must be a pixel position too: the painter adds them up.
        if (s.x < 0 || s.y < 0 || s.x > std::numeric_limits<int>::max() - s.width ||
            s.y > std::numeric_limits<int>::max() - s.height)
            return refuse("sprite '" + s.name + "' lies outside any picture");
    }
    return std::make_shared<SpriteAtlas>(std::move(*description));
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const noexcept {
    // Of two sprites with one name the first wins. The pointer given out refers into this atlas
    // and must not outlive it.
    for (const auto& s : _description.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace Platform
