#pragma once

#include <filesystem>

namespace Testing {

// A fresh directory under the system's temp folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return _path; }
    [[nodiscard]] std::string str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

}  // namespace Testing
