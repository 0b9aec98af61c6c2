#pragma once

#include "service/http/FormFields.h"
#include "service/http/Reply.h"
#include "service/store/AppStore.h"

namespace Service {

// `Endpoints::VALIDATE_VERSION`: when the catalog's version of the game in the device's
// store is newer than "version": 500 with the `version` list (one entry: every store's
// link and version). Otherwise, also for a game or a version text the catalog cannot
// compare: 500 with `m` "No hay version nueva" and no list. 501 when a field is missing
// or "so"/"game_id" is not understood.
class VersionCheckEndpoint {
public:
    static constexpr const char* NO_NEW_VERSION = "No hay version nueva";

    explicit VersionCheckEndpoint(AppStore& apps) : _apps(apps) {}

    [[nodiscard]] Reply Handle(const FormFields& form);

private:
    AppStore& _apps;
};

}  // namespace Service
