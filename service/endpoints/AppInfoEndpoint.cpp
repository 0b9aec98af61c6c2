/*
 * Turns the id text from the path into a number, looks the app up and copies its record field by
 * field into the JSON reply, with the picture's name made into a full address.
 */
#include "service/endpoints/AppInfoEndpoint.h"

#include "records/CatalogRecords.h"
#include "service/text/TextRules.h"

namespace Service {

Reply AppInfoEndpoint::Handle(std::string_view id) {
    const auto number = TextRules::Decimal(id);
    // Text that is no number skips the lookup and ends in the same 404 as an unknown id.
    const auto app = number ? _apps.Find(*number) : std::nullopt;
    if (!app) return Reply::Empty(404);

    Kelvo::Framework::Web::AppData data;
    data.id = std::to_string(app->id);
    data.slug = app->slug;
    data.title = app->title;
    data.brief = app->brief;
    // The one stored picture serves as both `imagename` and `icon`.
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
