#include "service/ServiceLog.h"
#include "service/SystemClock.h"
#include "service/WebService.h"
#include "service/options/CommandLine.h"
#include "service/options/ConfigFile.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <pthread.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// "2024-03-05T07:08:09Z [info] text": a service log is read long after the fact.
void WriteLine(Platform::LogLevel level, std::string_view text) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::fprintf(stderr, "%s [%s] %.*s\n", stamp, Platform::LogLevelName(level).data(), static_cast<int>(text.size()),
                 text.data());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    const Service::CommandLineResult command =
        Service::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (command.showHelp) {
        std::fputs(Service::CommandLine::Help().c_str(), stdout);
        return 0;
    }
    if (!command.error.empty()) {
        std::fprintf(stderr, "pimapp-service: %s\n", command.error.c_str());
        return 2;
    }

    // The signals wait for the main thread alone: every thread started below inherits
    // the mask, so a stop never lands in the middle of a request.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Every connection holds a descriptor; the limits of the service are ours to set.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }

    Service::ServiceLog log;
    const Platform::Connection toStandardError = log.AddSink(&WriteLine);
    Service::SystemClock clock;
    try {
        Service::ServiceOptions options = command.options;
        const auto config = Service::ConfigFile::Read(options.configFile);
        options.token = config.token;
        options.database = config.database;
        Service::WebService service(std::move(options), clock, log);
        service.Start();
        int received = 0;
        sigwait(&stopSignals, &received);
        log.Info(std::string("pimapp-service: stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
        service.Stop();
    } catch (const std::exception& error) {
        log.Error(std::string("pimapp-service: ") + error.what());
        return 1;
    }
    return 0;
}
