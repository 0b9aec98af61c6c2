#pragma once

#include "service/endpoints/MediaUrls.h"
#include "service/http/Reply.h"
#include "service/store/AppStore.h"

#include <string_view>

namespace Service {

// GET "/appinfo/" + id + "/summary": the app's record, without an envelope; HTTP 404
// with an empty body for an id the catalog lacks or a path of another shape.
class AppInfoEndpoint {
public:
    AppInfoEndpoint(AppStore& apps, const MediaUrls& media) : _apps(apps), _media(media) {}

    // `rest` is what follows "/appinfo/".
    [[nodiscard]] Reply Handle(std::string_view rest);

private:
    AppStore& _apps;
    const MediaUrls& _media;
};

}  // namespace Service
