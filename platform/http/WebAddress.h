#pragma once

#include <string_view>

namespace Platform::Http {

// Whether `url` is an http or https address with a host and nothing a shell, a browser
// or a header could read as more than one address (spaces, control bytes). Addresses
// that come from outside (the service's links and pictures) pass through here first.
[[nodiscard]] bool IsWebAddress(std::string_view url);

}  // namespace Platform::Http
