#pragma once

#include "service/endpoints/MediaUrls.h"
#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/AppStore.h"

namespace Service {

// `Endpoints::RECOMMENDATIONS`: 700 with the maker's other games: the title, a picture
// the service serves, and the link of the device's store. 701 when a field is missing or
// not understood.
class RecommendationsEndpoint {
public:
    RecommendationsEndpoint(AppStore& apps, const MediaUrls& media) : _apps(apps), _media(media) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    AppStore& _apps;
    const MediaUrls& _media;
};

}  // namespace Service
