#pragma once

#include "service/ServiceParts.h"
#include "service/endpoints/AppInfoEndpoint.h"
#include "service/endpoints/CatalogEndpoint.h"
#include "service/endpoints/LoadGameEndpoint.h"
#include "service/endpoints/LoginEndpoint.h"
#include "service/endpoints/MediaEndpoint.h"
#include "service/endpoints/MediaUrls.h"
#include "service/endpoints/PasswordResetEndpoint.h"
#include "service/endpoints/RecommendationsEndpoint.h"
#include "service/endpoints/RecoveryBeginEndpoint.h"
#include "service/endpoints/RecoveryEndEndpoint.h"
#include "service/endpoints/RegistrationEndpoint.h"
#include "service/endpoints/SessionReportEndpoint.h"
#include "service/endpoints/TrophiesEndpoint.h"
#include "service/endpoints/VersionCheckEndpoint.h"
#include "service/http/RequestRouter.h"
#include "service/work/WorkerPool.h"

#include <cstddef>

namespace Service {

// Every endpoint of the table and the picture path: which handler serves each, how large
// a body each takes, and which pool runs it (the requests that hash on the small pool
// of hashing threads, the rest on the request pool).
class ApiEndpoints {
public:
    // No form of the API but the session report comes near this.
    static constexpr std::size_t FORM_BODY_LIMIT = 64 * 1024;

    ApiEndpoints(ServiceParts& parts, MediaUrls media);

    // The router must not outlive this object, nor the pools.
    // `large` runs the requests that handle a save or a report, megabytes each.
    void Register(RequestRouter& router, WorkerPool& requests, WorkerPool& hashing, WorkerPool& large,
                  std::size_t reportBodyLimit);

private:
    MemoryBudget& _budget;
    MediaUrls _media;
    LoginEndpoint _login;
    RegistrationEndpoint _registration;
    RecoveryBeginEndpoint _recoveryBegin;
    RecoveryEndEndpoint _recoveryEnd;
    PasswordResetEndpoint _reset;
    CatalogEndpoint _catalog;
    AppInfoEndpoint _appInfo;
    VersionCheckEndpoint _version;
    TrophiesEndpoint _trophies;
    RecommendationsEndpoint _recommendations;
    SessionReportEndpoint _report;
    LoadGameEndpoint _loadGame;
    MediaEndpoint _pictures;
};

}  // namespace Service
