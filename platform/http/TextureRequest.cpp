/*
 * Fetches a picture through HttpClient and decodes it on demand: the first texture() or
 * decodeError() call after a successful answer runs Decode, and the shared State keeps the outcome
 * for every copy of the handle.
 */
#include "platform/http/TextureRequest.h"

#include "platform/graphics/PictureCodec.h"
#include "platform/http/HttpClient.h"
#include "platform/http/WebAddress.h"

namespace Platform::Http {

TextureRequest TextureRequest::Get(Engine& engine, const std::string& url, const std::string& caFile) {
    auto state = std::make_shared<State>();
    if (!IsWebAddress(url)) {
        state->refused = "'" + url + "' is not an http or https address";
        return TextureRequest(std::move(state));  // an empty request: done at once
    }
    Request request;
    request.url = url;
    request.maxBodyBytes = MAX_BODY_BYTES;
    request.caFile = caFile;
    state->request = HttpClient::Of(engine).Send(std::move(request));
    return TextureRequest(std::move(state));
}

const std::string& TextureRequest::error() const noexcept {
    return _state->refused.empty() ? _state->request.error() : _state->refused;
}

std::shared_ptr<const Texture2D> TextureRequest::texture() const {
    Decode();
    return _state->texture;
}

const std::string& TextureRequest::decodeError() const {
    Decode();
    return _state->decodeError;
}

void TextureRequest::Decode() const {
    auto& state = *_state;
    // Transfer sets an error for a status of 400 or more yet keeps the body, so the error check
    // keeps such a page from the decoder.
    if (state.decoded || !IsDone() || !error().empty()) return;
    // Set before decoding, so bytes that are no picture are tried only once.
    state.decoded = true;
    if (auto picture = PictureCodec::Decode(state.request.text(), state.decodeError))
        state.texture = std::make_shared<const Texture2D>(std::move(*picture));
}

}  // namespace Platform::Http
