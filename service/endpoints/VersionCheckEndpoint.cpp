#include "service/endpoints/VersionCheckEndpoint.h"

#include "records/EngagementRecords.h"
#include "service/endpoints/Envelope.h"
#include "service/endpoints/ServiceResultCodes.h"
#include "service/endpoints/StoreKind.h"
#include "service/endpoints/VersionNumber.h"
#include "service/text/TextRules.h"

namespace Service {

namespace Endpoints = Kelvo::Framework::Web::Endpoints;
using Kelvo::Framework::Web::GameVersionUpdateData;
using Kelvo::Framework::Web::VersionData;

Reply VersionCheckEndpoint::Handle(const FormFields& form) {
    const auto [so, gameId, version] = form.Values(Endpoints::VALIDATE_VERSION);
    const auto store = so ? StoreKinds::FromOs(*so) : std::nullopt;
    const auto game = gameId ? TextRules::Decimal(*gameId) : std::nullopt;
    if (!store || !game || !version) {
        return Reply::Json(Outcome<GameVersionUpdateData>(EVersionCheckResult::MissingParameters));
    }

    auto reply = Outcome<GameVersionUpdateData>(EVersionCheckResult::Ok);
    const auto app = _apps.Find(*game);
    const auto installed = VersionNumber::Parse(*version);
    const auto current = app ? VersionNumber::Parse(StoreKinds::Version(*app, *store)) : std::nullopt;
    if (!installed || !current || !current->IsNewerThan(*installed)) {
        reply.m = NO_NEW_VERSION;
        return Reply::Json(reply);
    }
    reply.version = std::vector<VersionData>{{app->appstore, app->ios_version, app->googleplay, app->android_version,
                                              app->windows_store, app->windows_version}};
    return Reply::Json(reply);
}

}  // namespace Service
