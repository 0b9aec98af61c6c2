/*
 * Works out the defaults that depend on the environment, the machine or a compile-time macro; the
 * member initializers of ServiceOptions call these functions.
 */
#include "service/options/ServiceOptions.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace Service {

std::filesystem::path ServiceOptions::DefaultDataDir() {
    // A variable that is set but empty counts as unset, here and below, and the search moves on.
    if (const char* dir = std::getenv("PIMAPP_SERVICE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "pimapp-service";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "pimapp-service";
    }
    return std::filesystem::temp_directory_path() / "pimapp-service";
}

std::filesystem::path ServiceOptions::DefaultConfigFile() { return PIM_SERVICE_DEFAULT_CONFIG; }

std::filesystem::path ServiceOptions::DefaultSeedFile() { return PIM_SERVICE_DEFAULT_SEED; }

// 12 hardware threads give 6 and 32 give 8; an unknown count is reported as 0 and gives 2.
int ServiceOptions::DefaultHashThreads() {
    // Argon2id is bound by memory bandwidth: beyond about half the cores more threads
    // only add memory (bench/service_login_bench).
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 2U, 8U));
}

}  // namespace Service
