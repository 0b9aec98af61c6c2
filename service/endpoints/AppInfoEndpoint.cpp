/*
 * Cuts the app id out of the path, looks the app up and copies its record into the JSON reply;
 * failing at any of these stages gives the same empty 404.
 */
#include "service/endpoints/AppInfoEndpoint.h"

#include "records/CatalogRecords.h"
#include "service/text/TextRules.h"

namespace Service {

Reply AppInfoEndpoint::Handle(std::string_view rest) {
    constexpr std::string_view SUFFIX = "/summary";
    if (!rest.ends_with(SUFFIX)) return Reply::Empty(404);
    // For "12/summary" this keeps 10 - 8 = 2 characters, "12"; the suffix test above keeps the
    // subtraction from wrapping.
    const auto id = TextRules::Decimal(rest.substr(0, rest.size() - SUFFIX.size()));
    const auto app = id ? _apps.Find(*id) : std::nullopt;
    if (!app) return Reply::Empty(404);

    Kelvo::Framework::Web::AppData data;
    data.id = std::to_string(app->id);
    data.slug = app->slug;
    data.title = app->title;
    data.brief = app->brief;
    data.imagename = _media.For(app->picture);
    data.appstore = app->appstore;
    data.googleplay = app->googleplay;
    data.windows_store = app->windows_store;
    data.apk = app->apk;
    data.icon = _media.For(app->picture);
    data.ios_version = app->ios_version;
    data.android_version = app->android_version;
    data.windows_version = app->windows_version;
    return Reply::Json(data);
}

}  // namespace Service
