#pragma once

#include "platform/storage/FaultPoint.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace Platform {

// What reading a whole file found. A missing file, an empty one and one that could not
// be read are three different answers.
struct [[nodiscard]] FileRead {
    enum class Outcome { Read, Missing, Failed };
    Outcome outcome = Outcome::Read;
    std::string bytes;  // the whole file when read, else empty
    std::string error;  // why not, naming the file, when missing or failed
    [[nodiscard]] explicit operator bool() const noexcept { return outcome == Outcome::Read; }
};

class FileReader {
public:
    // `room`: bytes of capacity beyond the file's length, for a text that will grow.
    [[nodiscard]] static FileRead ReadAll(const std::filesystem::path& path, const FaultPoint& fault = {},
                                          std::size_t room = 0);
    // The same, where anything but a regular file (a folder, a pipe) counts as missing.
    [[nodiscard]] static FileRead ReadRegularFile(const std::string& path);
};

}  // namespace Platform
