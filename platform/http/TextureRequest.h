#pragma once

#include "platform/graphics/Texture2D.h"
#include "platform/http/WebRequest.h"

#include <cstddef>
#include <memory>
#include <string>

namespace Platform {
class Engine;
}

namespace Platform::Http {

// A picture fetched by a plain GET (no headers of ours) and decoded once its bytes are in:
// PNG or JPEG. Only http and https addresses are fetched, the body is cut off past
// MAX_BODY_BYTES and the decoder's size limit holds. A handle shared by copies; frame tasks
// co_await it.
class TextureRequest {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 8u * 1024u * 1024u;

    // `caFile`: trust anchors (PEM) for an https server; empty: the system's store.
    [[nodiscard]] static TextureRequest Get(Engine& engine, const std::string& url, const std::string& caFile = {});

    [[nodiscard]] bool IsDone() const noexcept { return _state->request.IsDone(); }
    // The transfer's failure (WebRequest::error), or why it was not sent; empty when the
    // bytes came, decodable or not.
    [[nodiscard]] const std::string& error() const noexcept;
    // The decoded picture; none before the bytes are in, after a failure and for bytes
    // that are no picture.
    [[nodiscard]] std::shared_ptr<const Texture2D> texture() const;
    // Why the bytes that came are no picture; empty otherwise.
    [[nodiscard]] const std::string& decodeError() const;
    void Abort() const { _state->request.Abort(); }

private:
    struct State {
        WebRequest request;
        std::string refused;
        bool decoded = false;
        std::shared_ptr<const Texture2D> texture;
        std::string decodeError;
    };
    explicit TextureRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}
    void Decode() const;

    std::shared_ptr<State> _state;
};

}  // namespace Platform::Http
