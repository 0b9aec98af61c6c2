#pragma once

namespace Kelvo::Framework::Web {

// The codes the service puts in `s`, one enumeration per action.

enum class EUserSessionResult : int {
    // Travels in the field `s` of the reply; it is not the HTTP status.
    Ok = 200,
    BlockedUser = 201,
    IncompleteURL = 202,
    NotEnoughData = 203,
};

enum class EUserRegistrationResult : int {
    Ok = 300,
    UserAlreadyExists = 301,
    NoMatchingPasswords = 302,
    NotEnoughData = 303,
    CapturingError = 304,
};

enum class ECatalogResult : int {
    Ok = 400,
    IncompleteURL = 401,
};

enum class ERecommendationsResult : int {
    Ok = 700,
    IncompleteURL = 701,
};

enum class ERecoverProcessResult : int {
    Ok = 800,
    NotEnoughData = 801,
    MissingUser = 802,
    MissingData = 803,
    NoTypeQuestion = 804,
    MissingParameters = 805,
    NonExistingUser = 806,
    WrongAnswer = 807,
    // The service's own: too many tries, the account's recovery rests (for a day, or until
    // the account signs in again).
    TooManyAttempts = 808,
};

enum class EResetPasswordResult : int {
    Ok = 900,
    MissingParameters = 901,
    NoMatchingPasswords = 902,
};

enum class EReportSessionsResult : int {
    Ok = 1000,
    MissingParameters = 1001,
};

}  // namespace Kelvo::Framework::Web
