// The service under the attacks its limits are for, in this process, with its default
// limits. Each counts what honest clients got beside the attack and what the process
// held: `peak_mib` how far resident memory rose above where it stood, `kept_mib` what
// it still held once every attacker had gone.
// BM_TricklingHeads: 1,020 TLS connections from 34 addresses send a request's head a
// byte a second while 8 apps ask for the question catalogue (`answered`: the share of
// their requests answered within 3 s); then 272 do the same to the probe.
// BM_SlowBodies: 24 connections from one address announce the largest report and send
// 11 MiB of it, then 1 KiB every 100 ms; `answered`: the share of 16 small reports from
// other addresses answered 200 (the slow ones going on at 10 KiB/s).
// BM_LargestReportsTogether: 64 of the largest reports the app can send (a 15.7 MB save,
// 47 MB as a form), at once, three rounds; `stored` and `refused` (503 or cut off) per
// round.
// BM_SlowSaveReaders: 40 apps load that save, reading at 64 KiB/s for 6 s.
#include "TlsTrickler.h"
#include "platform/json/Json.h"
#include "records/SessionRecords.h"
#include "service_bench_harness.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <atomic>
#include <cctype>
#include <fstream>

namespace {

void RaiseDescriptorLimit() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

std::size_t ResidentKib(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stoul(line.substr(std::string(field).size()));
    }
    return 0;
}

// Resident memory from the moment it is made: its rise to the peak, and what is left.
class ResidentWatch {
public:
    ResidentWatch() : _before(ResidentKib("VmRSS:")) { std::ofstream("/proc/self/clear_refs") << "5"; }
    [[nodiscard]] double PeakMib() const { return Mib(ResidentKib("VmHWM:")); }
    [[nodiscard]] double NowMib() const { return Mib(ResidentKib("VmRSS:")); }

private:
    [[nodiscard]] double Mib(std::size_t kib) const {
        return kib > _before ? static_cast<double>(kib - _before) / 1024 : 0.0;
    }
    std::size_t _before;
};

// Service defaults, but the honest clients each stand for an address of their own.
Service::ServiceOptions Shipped() { return Service::ServiceOptions{}; }

std::string AddressOf(int index) {
    return "127.0." + std::to_string(1 + index / 250) + "." + std::to_string(2 + index % 250);
}

// The share of `tries` requests of `url` that `clients` got answered 200 in time.
double AnsweredShare(std::vector<std::unique_ptr<Bench::Client>>& clients, const std::string& url,
                     const std::string* body, int tries) {
    std::atomic<int> answered{0};
    Bench::RunBurst(clients, tries, [&](Bench::Client& client, std::size_t) {
        try {
            client.Perform(url, body, nullptr, 200);
            ++answered;
        } catch (const std::exception&) {
        }
        return 0.0;
    });
    return answered.load() / static_cast<double>(clients.size() * static_cast<std::size_t>(tries));
}

std::vector<std::unique_ptr<Bench::Client>> Clients(const Bench::RunningService& service, int count, int firstAddress,
                                                    long timeoutSeconds) {
    std::vector<std::unique_ptr<Bench::Client>> clients;
    for (int i = 0; i < count; ++i) {
        clients.push_back(std::make_unique<Bench::Client>(service.CaFile(), AddressOf(firstAddress + i)));
        clients.back()->SetTimeoutSeconds(timeoutSeconds);
    }
    return clients;
}

double TrickleBeside(int port, int addresses, int perAddress, const std::function<double()>& honest) {
    std::vector<std::unique_ptr<Bench::TlsTrickler>> slow;
    for (int a = 0; a < addresses; ++a) {
        for (int i = 0; i < perAddress; ++i)
            slow.push_back(std::make_unique<Bench::TlsTrickler>(port, AddressOf(500 + a)));
    }
    const std::string head = "POST /wsmobile/v1/user/session HTTP/1.1\r\nHost: localhost\r\nX-Slow: ";
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (std::size_t sent = 0; !done; ++sent) {
            for (auto& connection : slow) (void)connection->Write(head.substr(sent % head.size(), 1));
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    });
    // Long enough for an idle time-out to have closed them, were they silent.
    std::this_thread::sleep_for(std::chrono::seconds(12));
    const double share = honest();
    done = true;
    trickle.join();
    return share;
}

void BM_TricklingHeads(benchmark::State& state) {
    RaiseDescriptorLimit();
    Bench::RunningService service(
        [](Service::ServiceOptions& o) { o.connectionsPerAddress = Shipped().connectionsPerAddress; });
    const std::string url = service.ApiUrl() + "/catalog/question";
    const std::string probe = "http://127.0.0.1:" + std::to_string(service.service().probePort()) + "/";
    double api = 0;
    double probed = 0;
    for (auto _ : state) {
        auto apps = Clients(service, 8, 0, 3);
        api += TrickleBeside(service.service().port(), 34, 30, [&] { return AnsweredShare(apps, url, nullptr, 4); });
        auto probes = Clients(service, 8, 100, 3);
        probed += TrickleBeside(service.service().probePort(), 34, 8,
                                [&] { return AnsweredShare(probes, probe, nullptr, 4); });
    }
    state.counters["answered"] = api / static_cast<double>(state.iterations());
    state.counters["probe_answered"] = probed / static_cast<double>(state.iterations());
}

// libcurl escapes at most 8 MB at a time.
std::string FormEncoded(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 15];
        }
    }
    return encoded;
}

// The largest report the app can send: its cache at its limit, one save of characters
// that take three bytes in UTF-8 and nine once form-encoded.
std::string LargestReport(const std::string& player) {
    Kelvo::Framework::Web::ReportSessionsData report;
    Kelvo::Framework::Web::GameSessionData session;
    session.player_id = player;
    session.game_id = 1;
    session.date_start = "2024-03-05 07:00:00";
    session.date_end = "2024-03-05 07:30:00";
    session.game_data = std::string();
    report.game_sessions.push_back(session);
    const std::size_t room = 10485760 / 2 - Platform::Json::Write(report).size();
    std::string save;
    for (std::size_t i = 0; i < room; ++i) save += "\xE2\x82\xAC";
    report.game_sessions[0].game_data = save;
    return "game_sessions=" + FormEncoded(Platform::Json::Write(report));
}

std::string SmallReport(const std::string& player) {
    return "game_sessions=" + Bench::FormValue(R"({"game_sessions":[{"player_id":")" + player +
                                               R"(","game_id":1,"date_start":"2024-03-05 07:00:00",)"
                                               R"("date_end":"2024-03-05 07:30:00","game_data":"x"}]})");
}

void BM_SlowBodies(benchmark::State& state) {
    RaiseDescriptorLimit();
    Bench::RunningService service(
        [](Service::ServiceOptions& o) { o.connectionsPerAddress = Shipped().connectionsPerAddress; });
    auto honest = Clients(service, 16, 0, 10);
    const std::string report = SmallReport(Bench::PlayerId(*honest[0], service.ApiUrl(), "demo", "demo-pim-2024"));
    const std::string url = service.ApiUrl() + "/game/reportsessions";
    const std::string head =
        std::string("POST /wsmobile/v1/game/reportsessions HTTP/1.1\r\nHost: localhost\r\n") +
        "X-pimpimpim-app-token: " + Bench::SERVICE_TOKEN +
        "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(47 * 1024 * 1024) +
        "\r\n\r\ngame_sessions=";
    const std::string piece(11 * 1024 * 1024, 'x');
    double answered = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<Bench::TlsTrickler>> slow;
        for (int i = 0; i < 24; ++i) {
            slow.push_back(std::make_unique<Bench::TlsTrickler>(service.service().port(), "127.0.9.2"));
            (void)slow.back()->Write(head);
        }
        for (auto& connection : slow) (void)connection->Write(piece);
        std::atomic<bool> done{false};
        std::thread trickle([&] {
            const std::string more(1024, 'x');
            while (!done) {
                for (auto& connection : slow) (void)connection->Write(more);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        std::this_thread::sleep_for(std::chrono::seconds(2));
        answered += AnsweredShare(honest, url, &report, 1);
        done = true;
        trickle.join();
    }
    state.counters["answered"] = answered / static_cast<double>(state.iterations());
}

void BM_LargestReportsTogether(benchmark::State& state) {
    Bench::RunningService service;
    auto reporters = Clients(service, 64, 0, 120);
    const std::string report = LargestReport(Bench::PlayerId(*reporters[0], service.ApiUrl(), "demo", "demo-pim-2024"));
    const std::string url = service.ApiUrl() + "/game/reportsessions";
    double peak = 0;
    double kept = 0;
    double stored = 0;
    double refused = 0;
    for (auto _ : state) {
        const ResidentWatch watch;
        for (int round = 0; round < 3; ++round) {
            std::atomic<int> ok{0};
            Bench::RunBurst(reporters, 1, [&](Bench::Client& client, std::size_t) {
                try {
                    client.Perform(url, &report);
                    ++ok;
                } catch (const std::exception&) {
                    // 503, or the connection closed under a body refused as it began.
                }
                return 0.0;
            });
            stored += ok.load();
            refused += static_cast<double>(reporters.size()) - ok.load();
        }
        peak = std::max(peak, watch.PeakMib());
        kept = std::max(kept, watch.NowMib());
    }
    const double rounds = 3.0 * static_cast<double>(state.iterations());
    state.counters["peak_mib"] = peak;
    state.counters["kept_mib"] = kept;
    state.counters["stored"] = stored / rounds;
    state.counters["refused"] = refused / rounds;
}

void BM_SlowSaveReaders(benchmark::State& state) {
    Bench::RunningService service;
    auto readers = Clients(service, 40, 0, 6);
    const std::string player = Bench::PlayerId(*readers[0], service.ApiUrl(), "demo", "demo-pim-2024");
    const std::string report = LargestReport(player);
    readers[0]->SetTimeoutSeconds(120);
    readers[0]->Perform(service.ApiUrl() + "/game/reportsessions", &report);
    readers[0]->SetTimeoutSeconds(6);
    const std::string load = "player_id=" + player + "&game_id=1";
    for (auto& reader : readers) reader->SetReadBytesPerSecond(64 * 1024);
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        const ResidentWatch watch;
        (void)AnsweredShare(readers, service.ApiUrl() + "/game/loadgame", &load, 1);
        // The service lets go of a reply once its connection is closed.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        peak = std::max(peak, watch.PeakMib());
        kept = std::max(kept, watch.NowMib());
    }
    state.counters["peak_mib"] = peak;
    state.counters["kept_mib"] = kept;
}

BENCHMARK(BM_TricklingHeads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlowBodies)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LargestReportsTogether)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SlowSaveReaders)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
