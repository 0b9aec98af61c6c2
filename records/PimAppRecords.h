#pragma once

#include "records/CatalogRecords.h"
#include "records/EngagementRecords.h"
#include "records/PlayerRecords.h"
#include "records/RecoveryRecords.h"
#include "records/ResultCodes.h"
#include "records/SessionRecords.h"

namespace Kelvo::Framework::Web {

// Base of the app manager, so that its users name the records as its members
// (`PimApp::PlayerData`) while this folder never includes the app manager.
struct PimAppRecords {
    using PlayerData = Web::PlayerData;
    using LoggedUserData = Web::LoggedUserData;
    using UserLoginData = Web::UserLoginData;
    using UserRegistrationData = Web::UserRegistrationData;

    using TermsData = Web::TermsData;
    using PrivacyData = Web::PrivacyData;
    using QuestionData = Web::QuestionData;
    using AnswerData = Web::AnswerData;
    using SecurityCuestionData = Web::SecurityCuestionData;
    using AppData = Web::AppData;
    using GameRecommendationsData = Web::GameRecommendationsData;

    using RecoverProcessBeginData = Web::RecoverProcessBeginData;
    using RecoverProcessEndData = Web::RecoverProcessEndData;
    using PasswordResetData = Web::PasswordResetData;

    using VersionData = Web::VersionData;
    using GameVersionUpdateData = Web::GameVersionUpdateData;
    using RecommendationsOnline = Web::RecommendationsOnline;
    using RecommendationsOnlineData = Web::RecommendationsOnlineData;
    using TrophiesData = Web::TrophiesData;

    using GameSessionData = Web::GameSessionData;
    using ReportSessionsData = Web::ReportSessionsData;
    using ReportSessionsResultData = Web::ReportSessionsResultData;
    using GameData = Web::GameData;

    using EUserSessionResult = Web::EUserSessionResult;
    using EUserRegistrationResult = Web::EUserRegistrationResult;
    using ECatalogResult = Web::ECatalogResult;
    using ERecommendationsResult = Web::ERecommendationsResult;
    using ERecoverProcessResult = Web::ERecoverProcessResult;
    using EResetPasswordResult = Web::EResetPasswordResult;
    using EReportSessionsResult = Web::EReportSessionsResult;
};

}  // namespace Kelvo::Framework::Web
