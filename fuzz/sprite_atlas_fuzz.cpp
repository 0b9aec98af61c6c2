// Sprite atlas descriptions are resources, written by a tool or by hand: whatever their
// bytes, loading one gives an atlas or an error in the log, and every sprite of an atlas
// that loaded can be shown, sized and drawn over its picture.
#include "platform/engine/Engine.h"
#include "platform/graphics/PngCodec.h"
#include "platform/render/SceneDrawing.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/widgets/SpriteAtlas.h"
#include "platform/widgets/SpriteWidget.h"

#include "FuzzDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The resource folder holds the picture the seeds name, "sprites/fuzz" (64 x 32).
Platform::EngineConfig Folders() {
    const auto resources = Fuzzing::Directory() / "resources";
    std::filesystem::create_directories(resources / "sprites");
    const Platform::Texture2D picture{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 0x80)};
    std::string error;
    if (!Platform::PngCodec::Write(resources / "sprites" / "fuzz.png", picture, error)) std::abort();
    return {Fuzzing::Directory() / "data", resources};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Platform::Engine engine(Folders());
    // The log's lines about broken atlases are expected by the thousand; a sink keeps them quiet.
    static const auto quiet = engine.log().AddSink([](Platform::LogLevel, std::string_view) {});
    static auto& widget = engine.CreateObject("sprite").AddComponent<Platform::SpriteWidget>();
    const auto file = engine.resources().root() / "atlas.json";
    if (!Platform::AtomicFileWriter().Write(file, std::string_view(reinterpret_cast<const char*>(data), size), 0644))
        std::abort();
    widget.atlas = Platform::SpriteAtlas::Load(engine.resources(), "atlas", engine.log());
    if (!widget.atlas) return 0;
    std::size_t shown = 0;
    for (const auto& sprite : widget.atlas->sprites()) {
        if (++shown > 16) break;
        if (!widget.SetSpriteName(sprite.name)) std::abort();
        widget.MakePixelPerfect();
        (void)Platform::DrawScene(engine);
    }
    return 0;
}
