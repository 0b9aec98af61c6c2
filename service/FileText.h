#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace Service {

// Whole-file reads and atomic whole-file writes (temp file, fsync, rename) with the
// permission bits the file needs: private keys are written 0600 from the start.
class FileText {
public:
    [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& file);
    // Throws std::runtime_error naming the file and the system's reason.
    static void Write(const std::filesystem::path& file, std::string_view text, mode_t mode);
};

}  // namespace Service
