/*
 * Downloads a picture and decodes it off the engine's thread. Get sends the request and leaves a
 * weak reference with Downloads, whose poll offloads the decode once the bytes are in; a follow-up
 * then puts the texture or the error into the State. Dropping or aborting a request cuts this
 * path, through the abandoned flag for the worker and the decoding pointer for the follow-up.
 */
#include "platform/http/TextureRequest.h"

#include "platform/engine/Engine.h"
#include "platform/graphics/PictureCodec.h"
#include "platform/http/HttpClient.h"
#include "platform/http/WebAddress.h"

#include <atomic>
#include <exception>
#include <optional>
#include <vector>

namespace Platform::Http {

// Shared by the worker and the engine's thread. Only the flag is atomic: the work writes picture
// and error, and the follow-up reads them after the work has ended.
struct TextureRequest::Decoding {
    std::atomic<bool> abandoned{false};
    std::optional<Texture2D> picture;
    std::string error;
};

TextureRequest::State::~State() {
    if (decoding) decoding->abandoned = true;
}

// The engine's picture downloads whose bytes are still coming. It polls after the HTTP
// client, so a picture's decode starts in the frame its bytes came.
class TextureRequest::Downloads {
public:
    explicit Downloads(Engine& engine) : _client(HttpClient::Of(engine)) {
        _poller = engine.AddFramePoller([this] { Poll(); });
    }

    void Add(const std::shared_ptr<State>& state) { _fetching.push_back(state); }

private:
    void Poll() {
        std::erase_if(_fetching, [this](const std::weak_ptr<State>& fetching) {
            const auto state = fetching.lock();
            if (!state) return true;
            if (!state->request.IsDone()) return false;
            if (state->request.error().empty() && state->failure.empty()) Decode(state);
            return true;
        });
    }

    void Decode(const std::shared_ptr<State>& state) {
        auto decoding = std::make_shared<Decoding>();
        state->decoding = decoding;
        _client.Offload(
            [decoding, bytes = state->request] {
                // Looked at once, before the decode: one already running goes on to its end, and
                // the follow-up discards its result.
                if (decoding->abandoned) return;
                try {
                    decoding->picture = PictureCodec::Decode(bytes.text(), decoding->error);
                } catch (const std::exception& e) {
                    // Offloaded work must not throw, so the exception is turned into text here.
                    decoding->error = e.what();
                }
            },
            [decoding, waiting = std::weak_ptr<State>(state)] {
                const auto state = waiting.lock();
                // Abort clears the pointer, so a late result no longer matches and is left out.
                if (!state || state->decoding != decoding) return;
                state->decoding.reset();
                // Set for a failed decode too, which ends the request without a texture and with
                // its reason in decodeError.
                state->decoded = true;
                if (decoding->picture)
                    state->texture = std::make_shared<const Texture2D>(std::move(*decoding->picture));
                state->decodeError = std::move(decoding->error);
            });
    }

    HttpClient& _client;
    std::vector<std::weak_ptr<State>> _fetching;
    Connection _poller;
};

TextureRequest TextureRequest::Get(Engine& engine, const std::string& url, const std::string& caFile) {
    auto state = std::make_shared<State>();
    if (!IsWebAddress(url)) {
        state->failure = "'" + url + "' is not an http or https address";
        return TextureRequest(std::move(state));  // done at once
    }
    Request request;
    request.url = url;
    request.maxBodyBytes = MAX_BODY_BYTES;
    request.caFile = caFile;
    state->request = HttpClient::Of(engine).Send(std::move(request));
    engine.services().Get<Downloads>().Add(state);
    return TextureRequest(std::move(state));
}

bool TextureRequest::IsDone() const noexcept {
    const auto& state = *_state;
    // With the bytes in but the decode still going, this is false.
    return !state.failure.empty() || (state.request.IsDone() && (!state.request.error().empty() || state.decoded));
}

const std::string& TextureRequest::error() const noexcept {
    return _state->failure.empty() ? _state->request.error() : _state->failure;
}

void TextureRequest::Abort() const {
    auto& state = *_state;
    if (IsDone()) return;
    // No decode has begun while the transfer runs, so there is only the transfer to stop.
    if (!state.request.IsDone()) {
        state.request.Abort();
        return;
    }
    // The transfer has succeeded by now and has no error to show, so the abort is recorded as a
    // failure, which also makes IsDone true.
    state.failure = WebRequest::ABORTED;
    if (state.decoding) state.decoding->abandoned = true;
    state.decoding.reset();
}

}  // namespace Platform::Http
