/*
 * Names each directory by process id and a running counter, so parallel test processes and several
 * directories in one don't collide.
 */
#include "support/TempDir.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace Testing {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("pimapp-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

}  // namespace Testing
