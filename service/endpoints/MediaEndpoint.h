#pragma once

#include "service/http/Reply.h"
#include "service/store/MediaStore.h"

#include <string_view>

namespace Service {

// GET "/media/" + name: a picture the catalog names, for anyone (the app fetches
// pictures without its token). HTTP 404 for any other name.
class MediaEndpoint {
public:
    explicit MediaEndpoint(MediaStore& media) : _media(media) {}

    [[nodiscard]] Reply Handle(std::string_view name);

private:
    MediaStore& _media;
};

}  // namespace Service
