#pragma once

#include "service/endpoints/MediaUrls.h"
#include "service/http/Reply.h"
#include "service/store/AppStore.h"

#include <string_view>

namespace Service {

// The app information: the app's record, without an envelope; HTTP 404 with an empty
// body for an id the catalog lacks.
class AppInfoEndpoint {
public:
    AppInfoEndpoint(AppStore& apps, const MediaUrls& media) : _apps(apps), _media(media) {}

    // `id` is the text in the place of the path's parameter.
    [[nodiscard]] Reply Handle(std::string_view id);

private:
    AppStore& _apps;
    const MediaUrls& _media;
};

}  // namespace Service
