#pragma once

#include "platform/graphics/Texture2D.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

class Engine;

// The pictures of the resource folder that the scene shows, decoded once and kept for
// the engine's life. A picture that is missing or unreadable is logged once, as an error,
// and a placeholder (a magenta and black checkerboard) stands in for it.
class TextureStore {
public:
    explicit TextureStore(Engine& engine) : _engine(engine) {}
    [[nodiscard]] static TextureStore& Of(Engine& engine);

    // A PNG resource by name, without extension ("PimApp/Splash").
    [[nodiscard]] std::shared_ptr<const Texture2D> Get(std::string_view name);
    [[nodiscard]] static std::shared_ptr<const Texture2D> Placeholder();
    // A white disc with a soft edge, for particles.
    [[nodiscard]] static std::shared_ptr<const Texture2D> Dot();

private:
    Engine& _engine;
    std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> _textures;
};

}  // namespace Platform
