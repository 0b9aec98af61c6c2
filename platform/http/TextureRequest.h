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
// MAX_BODY_BYTES and the decoder's limits hold. The bytes are decoded on the HTTP client's
// worker thread and the picture handed back at a poll, so no picture stalls a frame. A
// handle shared by copies; frame tasks co_await it.
class TextureRequest {
public:
    static constexpr std::size_t MAX_BODY_BYTES = 8u * 1024u * 1024u;

    // `caFile`: trust anchors (PEM) for an https server; empty: the system's store.
    [[nodiscard]] static TextureRequest Get(Engine& engine, const std::string& url, const std::string& caFile = {});

    // Refused, failed or aborted, or its bytes decoded (to a picture or not).
    [[nodiscard]] bool IsDone() const noexcept;
    // The transfer's failure (WebRequest::error), why it was not sent, or WebRequest::ABORTED
    // after Abort(); empty when the bytes came, decodable or not.
    [[nodiscard]] const std::string& error() const noexcept;
    // The decoded picture; none before it is done, after a failure and for bytes that are no
    // picture.
    [[nodiscard]] std::shared_ptr<const Texture2D> texture() const noexcept { return _state->texture; }
    // Why the bytes that came are no picture; empty otherwise.
    [[nodiscard]] const std::string& decodeError() const noexcept { return _state->decodeError; }
    // Ends it at once as failed, while its bytes come or while they are decoded.
    void Abort() const;

private:
    struct Decoding;  // what the worker thread fills in
    struct State {
        State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State();  // a decode nobody waits for is skipped

        WebRequest request;
        std::string failure;  // refused before the request, or aborted while decoded
        std::shared_ptr<Decoding> decoding;
        bool decoded = false;
        std::shared_ptr<const Texture2D> texture;
        std::string decodeError;
    };
    class Downloads;  // starts the decodes
    explicit TextureRequest(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

}  // namespace Platform::Http
