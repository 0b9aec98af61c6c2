#pragma once

#include <cstdlib>
#include <string>

// Points the app's service settings (read from the environment before the resource file)
// at a service of the test's, and puts the environment back afterwards.
class ServiceEnvironment {
public:
    static constexpr const char* TOKEN = "0123456789abcdef0123456789abcdef01234567";
    // A port nobody listens on: every request fails at once.
    static constexpr const char* NOBODY = "127.0.0.1:1";

    ServiceEnvironment(const std::string& host, const std::string& probeUrl, const std::string& caFile) {
        Set("PIMAPP_DEVELOPMENT_HOST", host);
        Set("PIMAPP_PRODUCTION_HOST", host);
        Set("PIMAPP_PROBE_URL", probeUrl);
        Set("PIMAPP_APP_TOKEN", TOKEN);
        Set("PIMAPP_SERVICE_CA_FILE", caFile);
    }
    ServiceEnvironment(const ServiceEnvironment&) = delete;
    ServiceEnvironment& operator=(const ServiceEnvironment&) = delete;
    ~ServiceEnvironment() {
        for (const char* name : {"PIMAPP_DEVELOPMENT_HOST", "PIMAPP_PRODUCTION_HOST", "PIMAPP_PROBE_URL",
                                 "PIMAPP_APP_TOKEN", "PIMAPP_SERVICE_CA_FILE"})
            unsetenv(name);
    }

private:
    static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
};
