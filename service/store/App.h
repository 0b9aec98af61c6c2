#pragma once

#include "platform/json/JsonFields.h"

#include <cstdint>
#include <string>

namespace Service {

// A game of the maker's catalog: its store links and the current version in each store.
// `picture` names the picture that the service serves as the game's picture and icon (in
// the seed: a file in the "media" folder beside the seed file).
struct App {
    std::int64_t id = 0;
    std::string slug;
    std::string title;
    std::string brief;
    std::string picture;
    std::string appstore;
    std::string googleplay;
    std::string windows_store;
    std::string apk;
    std::string ios_version;
    std::string android_version;
    std::string windows_version;
    bool recommended = false;

    PIM_JSON_FIELDS(App, id, slug, title, brief, picture, appstore, googleplay, windows_store, apk, ios_version,
                    android_version, windows_version, recommended)
};

}  // namespace Service
