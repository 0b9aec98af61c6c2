#pragma once

#include "platform/json/JsonFields.h"

#include <optional>
#include <string>
#include <vector>

namespace Kelvo::Framework::Web {

// One store's link and current version.
struct VersionData {
    std::string appstore;
    std::string ios_version;
    std::string googleplay;
    std::string android_version;
    std::string windows_store;
    std::string windows_version;

    bool operator==(const VersionData&) const = default;

    PIM_JSON_FIELDS(VersionData, appstore, ios_version, googleplay, android_version, windows_store, windows_version)
};

// Reply of the version check; `version` is there only when a newer version exists.
struct GameVersionUpdateData {
    int s = 0;
    std::string m;
    std::optional<std::vector<VersionData>> version;

    bool operator==(const GameVersionUpdateData&) const = default;

    PIM_JSON_FIELDS(GameVersionUpdateData, s, m, version)
};

// One recommended game; `link_descarga` is its download or store link.
struct RecommendationsOnline {
    std::string icon;
    std::string id;
    std::string imagename;
    std::string link_descarga;
    std::string mobile_icon;
    std::string title;

    bool operator==(const RecommendationsOnline&) const = default;

    PIM_JSON_FIELDS(RecommendationsOnline, icon, id, imagename, link_descarga, mobile_icon, title)
};

// Reply of the recommendations request; `s` is an ERecommendationsResult.
struct RecommendationsOnlineData {
    int s = 0;
    std::string m;
    std::optional<std::vector<RecommendationsOnline>> list_recom;

    bool operator==(const RecommendationsOnlineData&) const = default;

    PIM_JSON_FIELDS(RecommendationsOnlineData, s, m, list_recom)
};

struct TrophiesData {
    int s = 0;
    std::string m;
    int trophies = 0;

    bool operator==(const TrophiesData&) const = default;

    PIM_JSON_FIELDS(TrophiesData, s, m, trophies)
};

}  // namespace Kelvo::Framework::Web
