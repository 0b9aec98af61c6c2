#pragma once

#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Service {
class Connection;
struct ServiceOptions;
class WebService;
}  // namespace Service

namespace Testing {

class ManualClock;
class SafeLogCapture;

// The reference service in the test's process on ephemeral loopback ports, with a data
// directory of its own, its seed, the cheapest password hashing, the token TOKEN, a clock
// that moves only when the test says so (`ManualClock`) and its log recorded. It runs
// from construction until Stop() or destruction; make it before an engine, so that it
// goes after it. With $PIM_TEST_POSTGRES its data is in a fresh database of the test
// PostgreSQL server (`PostgresServer`), dropped with it. Its header names no service type, so a test of the app needs
// none (the service's tests include the headers of `Clock()`, `Log()` and `Service()`).
class LocalService {
public:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";

    using Adjust = std::function<void(Service::ServiceOptions&)>;
    // Where the clock starts: at the machine's time, by which the app dates its sessions
    // (the service refuses sessions from its future), or on a fixed day for tests that
    // count on dates (`ManualClock::START`).
    enum class ClockStart { Now, FixedDay };

    // `adjust` may change the test options before the service starts.
    explicit LocalService(const Adjust& adjust = {}, ClockStart start = ClockStart::Now);
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;
    ~LocalService();

    // Stops answering; requests from here on find nobody listening.
    void Stop();
    // Stops, then starts again on the same data directory (on new ports).
    void Restart();

    // "127.0.0.1:port" of the API, for the app's settings.
    [[nodiscard]] std::string Host() const { return _host; }
    [[nodiscard]] std::string BaseUrl() const { return "https://" + _host; }
    [[nodiscard]] std::string ApiUrl() const { return BaseUrl() + "/wsmobile/v1"; }
    // The plain-HTTP connectivity probe, "http://127.0.0.1:port/".
    [[nodiscard]] std::string ProbeUrl() const { return _probeUrl; }
    // The development authority's certificate, for a client to trust.
    [[nodiscard]] std::string CaFile() const { return _caFile; }
    [[nodiscard]] const std::filesystem::path& DataDir() const;
    // Whether its data is on PostgreSQL ($PIM_TEST_POSTGRES), not in a SQLite file.
    [[nodiscard]] bool OnPostgres() const;

    // Sets the status text of catalogue question `id` ("1" offered), as the maker would
    // withdraw or restore a question; requests from then on see it.
    void SetQuestionStatus(const std::string& id, const std::string& status);
    // Runs fixed SQL on the service's database through a connection of its own, to set
    // up states that no request leads to.
    void ExecuteOnDatabase(const std::string& sql) const;
    // The first column of the first row of a fixed query on the service's database; -1
    // for no row.
    [[nodiscard]] std::int64_t QueryNumber(const std::string& sql) const;
    // A connection of the test's own to the service's store.
    [[nodiscard]] std::unique_ptr<Service::Connection> OpenDatabase() const;
    // The layout version the store records, and setting it, as an older service left it.
    [[nodiscard]] std::int64_t LayoutVersion() const;
    void SetLayoutVersion(int version) const;
    [[nodiscard]] const Service::ServiceOptions& Options() const;

    [[nodiscard]] Service::WebService& Service();
    [[nodiscard]] ManualClock& Clock();
    [[nodiscard]] SafeLogCapture& Log();

private:
    struct Parts;
    void Start();

    TempDir _dir;
    std::unique_ptr<Parts> _parts;
    std::string _host;
    std::string _probeUrl;
    std::string _caFile;
};

}  // namespace Testing
