#pragma once

#include "records/Endpoints.h"
#include "web/EndpointForm.h"
#include "web/FormEncoder.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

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
    // When the upload had been sent whole, and when the reply had arrived.
    std::chrono::steady_clock::time_point uploaded;
    std::chrono::steady_clock::time_point finished;
};

// A real HTTPS client (libcurl) that verifies the server against one CA file, as the
// app does. One connection, kept alive across requests.
class HttpsClient {
public:
    // `sourceAddress`: the local address to connect from (127.0.0.x on loopback), so that
    // one test can act as several clients.
    HttpsClient(std::string baseUrl, std::string caFile, std::optional<std::string> token,
                std::string sourceAddress = {});
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;
    ~HttpsClient();

    HttpReply Post(const std::string& path, const Fields& fields) {
        return Send("POST", path, Kelvo::Framework::Managers::FormEncoder::Encode(fields),
                    "application/x-www-form-urlencoded");
    }
    // The form of an endpoint of the table, one value for each of its fields.
    template <class Reply, std::size_t FieldCount, class... Values>
    HttpReply Post(const Kelvo::Framework::Web::PostEndpoint<Reply, FieldCount>& endpoint, Values&&... values) {
        return Post(endpoint.Path(), Kelvo::Framework::Managers::FormOf(endpoint, std::forward<Values>(values)...));
    }
    HttpReply Get(const std::string& path) { return Send("GET", path, std::nullopt, std::nullopt); }
    // Seconds after which a request gives up (60 unless set).
    void SetTimeoutSeconds(long seconds) { _timeoutSeconds = seconds; }
    // Called once per request, on the calling thread, when the whole body has been sent.
    void OnUploaded(std::function<void()> callback) { _onUploaded = std::move(callback); }
    // Any method, body and content type; `path` may also be a full URL.
    HttpReply Send(const std::string& method, const std::string& path, const std::optional<std::string>& body,
                   const std::optional<std::string>& contentType);

private:
    std::string _baseUrl;
    std::string _caFile;
    std::optional<std::string> _token;
    std::string _sourceAddress;
    long _timeoutSeconds = 60;
    std::function<void()> _onUploaded;
    CURL* _curl;
};

}  // namespace Testing
