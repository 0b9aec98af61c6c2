#pragma once

#include "service/http/HttpRequest.h"

#include <optional>

namespace Service {

// The status that a request's head must be refused with when its body's length could
// be read more than one way (400) or is sent in a coding the server cannot read (501).
// Behind a proxy that reads the length otherwise, the rest of such a body would become
// a request of its own, so the connection is closed after the refusal.
[[nodiscard]] std::optional<int> BodyFramingRefusal(const HttpRequest& request);

}  // namespace Service
