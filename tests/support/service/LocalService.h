#pragma once

#include "support/TempDir.h"

#include <memory>
#include <string>

namespace Testing {

// The reference service on ephemeral loopback ports with a data directory of its own, its
// seed, the cheapest password hashing and the token TOKEN; it runs from construction
// until Stop() or destruction. Make it before the engine, so that it goes after it.
class LocalService {
public:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;
    ~LocalService();

    // "127.0.0.1:port" of the API, for the app's settings.
    [[nodiscard]] std::string host() const;
    // The plain-HTTP connectivity probe, "http://127.0.0.1:port/".
    [[nodiscard]] std::string probeUrl() const;
    // The development authority's certificate, for the client to trust.
    [[nodiscard]] std::string caFile() const;

    // Sets the status text of catalogue question `id` ("1" offered), as the maker would
    // withdraw or restore a question; requests from then on see it.
    void SetQuestionStatus(const std::string& id, const std::string& status);

    // Stops answering; requests from here on find nobody listening.
    void Stop();

private:
    struct Running;
    TempDir _dir;
    std::unique_ptr<Running> _running;
    std::string _host;
    std::string _probeUrl;
    std::string _caFile;
};

}  // namespace Testing
