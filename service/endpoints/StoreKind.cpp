/*
 * Maps a device's system name to a store, and picks that store's link or version out of an app
 * record. Callers get the kind from FromOs and pass it to the other two.
 */
#include "service/endpoints/StoreKind.h"

namespace Service {

std::optional<StoreKind> StoreKinds::FromOs(std::string_view so) {
    // The match is exact and case-sensitive, so "iOS" gives none.
    if (so == "android") return StoreKind::Android;
    if (so == "ios") return StoreKind::Ios;
    if (so == "windows") return StoreKind::Windows;
    return std::nullopt;
}

// The result refers into app, so it must not outlive that record.
const std::string& StoreKinds::Link(const App& app, StoreKind store) {
    switch (store) {
        case StoreKind::Ios: return app.appstore;
        case StoreKind::Windows: return app.windows_store;
        case StoreKind::Android: break;
    }
    return app.googleplay;
}

const std::string& StoreKinds::Version(const App& app, StoreKind store) {
    switch (store) {
        case StoreKind::Ios: return app.ios_version;
        case StoreKind::Windows: return app.windows_version;
        case StoreKind::Android: break;
    }
    return app.android_version;
}

}  // namespace Service
