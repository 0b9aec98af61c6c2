#pragma once

#include <string>
#include <string_view>

namespace Service {

// Addresses of the pictures the service serves, under the address clients reach it at.
class MediaUrls {
public:
    static constexpr std::string_view PATH = "/media/";

    explicit MediaUrls(std::string publicUrl) : _base(std::move(publicUrl)) {}

    [[nodiscard]] std::string For(std::string_view name) const { return _base + std::string(PATH) + std::string(name); }

private:
    std::string _base;
};

}  // namespace Service
