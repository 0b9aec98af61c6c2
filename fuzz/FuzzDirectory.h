#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Fuzzing {

// A directory of the target's own for the files it feeds the code under test, in memory
// when the machine has a memory file system; made once per process, removed at its exit.
inline const std::filesystem::path& Directory() {
    struct Made {
        std::filesystem::path path;
        Made() {
            std::string pattern =
                (std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp") + std::string("/pim-fuzz-XXXXXX");
            if (::mkdtemp(pattern.data()) == nullptr) std::abort();
            path = pattern;
        }
        ~Made() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Made made;
    return made.path;
}

}  // namespace Fuzzing
