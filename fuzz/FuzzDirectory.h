#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Fuzzing {

// A directory of the target's own for the files it feeds the code under test, in memory
// when the machine has a memory file system, made once per process.
inline const std::filesystem::path& Directory() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/pim-fuzz-XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace Fuzzing
