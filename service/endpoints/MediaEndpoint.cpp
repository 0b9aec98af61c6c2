/*
 * Looks a picture up by name and moves its bytes into the reply with their stored content type.
 */
#include "service/endpoints/MediaEndpoint.h"

namespace Service {

Reply MediaEndpoint::Handle(std::string_view name) {
    auto media = _media.Find(name);
    if (!media) return Reply::Empty(404);
    return Reply{200, std::move(media->bytes), media->contentType, {}};
}

}  // namespace Service
