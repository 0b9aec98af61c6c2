/*
 * Answers picture names with shared, decoded textures. Get looks in the map first, then loads and
 * decodes the PNG, and keeps whatever it ends up with under that name. Placeholder and Dot compute
 * their pixels on the first call and hand out the same object from then on.
 */
#include "platform/render/TextureStore.h"

#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"

#include <algorithm>
#include <cmath>

namespace Platform {

TextureStore& TextureStore::Of(Engine& engine) { return engine.services().Get<TextureStore>(); }

std::shared_ptr<const Texture2D> TextureStore::Placeholder() {
    static const auto placeholder = [] {
        auto t = std::make_shared<Texture2D>();
        t->width = t->height = 8;
        t->rgba.resize(8 * 8 * 4);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Cells are 4 by 4 pixels: x 0, y 0 sums to 0 and is magenta, x 4, y 0 sums to 1
                // and is black, x 4, y 4 sums to 2 and is magenta again.
                const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
                std::uint8_t* p = &t->rgba[static_cast<std::size_t>((y * 8 + x) * 4)];
                p[0] = magenta ? 255 : 0;
                p[1] = 0;
                p[2] = magenta ? 255 : 0;
                p[3] = 255;
            }
        return std::shared_ptr<const Texture2D>(std::move(t));
    }();
    // The pointer is the same on each call; WidgetPainter compares against it to recognise a
    // missing atlas picture.
    return placeholder;
}

std::shared_ptr<const Texture2D> TextureStore::Dot() {
    static const auto dot = [] {
        constexpr int SIZE = 32;
        auto t = std::make_shared<Texture2D>();
        t->width = t->height = SIZE;
        t->rgba.assign(SIZE * SIZE * 4, 255);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / SIZE * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / SIZE * 2.0f - 1.0f;
                // Distance 1 is the rim of the disc, and the factor 4 puts the fade in the outer
                // quarter of the radius: alpha is full up to 0.75, 0.4 at 0.9 and clamped to 0 in
                // the corners.
                const float edge = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 4.0f, 0.0f, 1.0f);
                t->rgba[static_cast<std::size_t>((y * SIZE + x) * 4 + 3)] = static_cast<std::uint8_t>(edge * 255.0f);
            }
        return std::shared_ptr<const Texture2D>(std::move(t));
    }();
    return dot;
}

std::shared_ptr<const Texture2D> TextureStore::Get(std::string_view name) {
    if (const auto found = _textures.find(name); found != _textures.end()) return found->second;
    std::string error = "no such resource";
    std::shared_ptr<const Texture2D> texture;
    if (const auto bytes = _engine.resources().LoadBytes(name, {".png"})) {
        if (auto decoded = PngCodec::Decode(*bytes, error))
            texture = std::make_shared<const Texture2D>(std::move(*decoded));
    }
    if (!texture) {
        _engine.log().Error("Picture '" + std::string(name) + "' couldn't be loaded: " + error +
                            "; a placeholder stands in");
        texture = Placeholder();
    }
    // The placeholder is stored too, so a bad name is not loaded and logged again by the next
    // call.
    _textures.emplace(std::string(name), texture);
    return texture;
}

}  // namespace Platform
