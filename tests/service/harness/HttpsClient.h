#pragma once

#include "web/FormEncoder.h"

#include <optional>
#include <string>

typedef void CURL;

namespace Testing {

// A form as the app sends it, encoded by the app's own encoder.
using Fields = Kelvo::Framework::Managers::FormFields;

struct HttpReply {
    long status = 0;
    std::string body;
    std::string contentType;
    // libcurl's error text when the transfer itself failed (TLS, connection).
    std::string transportError;
};

// A real HTTPS client (libcurl) that verifies the server against one CA file, as the
// app does. One connection, kept alive across requests.
class HttpsClient {
public:
    HttpsClient(std::string baseUrl, std::string caFile, std::optional<std::string> token);
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;
    ~HttpsClient();

    HttpReply Post(const std::string& path, const Fields& fields) {
        return Send("POST", path, Kelvo::Framework::Managers::FormEncoder::Encode(fields),
                    "application/x-www-form-urlencoded");
    }
    HttpReply Get(const std::string& path) { return Send("GET", path, std::nullopt, std::nullopt); }
    // Any method, body and content type; `path` may also be a full URL.
    HttpReply Send(const std::string& method, const std::string& path, const std::optional<std::string>& body,
                   const std::optional<std::string>& contentType);

private:
    std::string _baseUrl;
    std::string _caFile;
    std::optional<std::string> _token;
    CURL* _curl;
};

}  // namespace Testing
