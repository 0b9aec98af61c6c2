#pragma once

namespace Service {

// Result codes of the replies whose codes the app leaves to the service; they fill
// the gaps between the app's own enumerations.

enum class EVersionCheckResult : int {
    Ok = 500,
    MissingParameters = 501,
};

enum class ETrophiesResult : int {
    Ok = 600,
    MissingParameters = 601,
};

enum class ELoadGameResult : int {
    Ok = 1100,
    MissingParameters = 1101,
    NoSavedGame = 1102,
};

}  // namespace Service
