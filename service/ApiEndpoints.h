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

namespace Service {

// Every endpoint of the API and the picture path, and which path leads to which.
class ApiEndpoints {
public:
    static constexpr const char* API_BASE = "/wsmobile/v1";

    ApiEndpoints(ServiceParts& parts, MediaUrls media);

    // The router must not outlive this object.
    void Register(RequestRouter& router);

private:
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
