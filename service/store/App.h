#pragma once

#include <cstdint>
#include <string>

namespace Service {

// A game of the maker's catalog: its store links and the current version in each store.
// `picture` names the picture that the service serves as the game's picture and icon.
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
};

}  // namespace Service
