#pragma once

#include "platform/json/Json.h"

#include <string>
#include <utility>
#include <vector>

namespace Service {

// What a request is answered with. Every reply of the API is a JSON record; errors
// that stop a request before any work (token, body shape) have an empty body, which
// the app reads as no record.
struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Sent besides the type and length.
    std::vector<std::pair<std::string, std::string>> headers;

    template <class Record>
    [[nodiscard]] static Reply Json(const Record& record, int status = 200) {
        return Reply{status, Platform::Json::Write(record), "application/json", {}};
    }
    [[nodiscard]] static Reply Empty(int status) { return Reply{status, std::string(), "text/plain", {}}; }
};

}  // namespace Service
