#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct IoResult {
    bool ok = true;
    std::string error;
    [[nodiscard]] explicit operator bool() const noexcept { return ok; }
};

// Whole-file access under the app's persistent data directory. Paths are full paths, as
// the app builds them (persistentDataPath() + "/cache.txt"). Every write is atomic: the
// text goes to a temporary file beside the target, is flushed to disk and renamed over
// it, so a crash or a full disk leaves the previous file whole.
class Storage {
public:
    explicit Storage(std::filesystem::path persistentDataPath);

    // $PIMAPP_DATA_DIR, else $XDG_DATA_HOME/pimapp, else ~/.local/share/pimapp.
    [[nodiscard]] static std::filesystem::path DefaultDataPath();

    [[nodiscard]] const std::string& persistentDataPath() const noexcept { return _root; }
    [[nodiscard]] bool Exists(const std::string& path) const;
    [[nodiscard]] std::optional<std::string> ReadAllText(const std::string& path) const;
    IoResult WriteAllText(const std::string& path, std::string_view text);
    IoResult Delete(const std::string& path);

    // Test hook: writes fail after this many bytes, as on a full disk. Empty: no limit.
    void SimulateDiskFullAfter(std::optional<std::size_t> bytes) noexcept { _diskFullAfter = bytes; }

private:
    std::string _root;
    std::optional<std::size_t> _diskFullAfter;
};

}  // namespace Platform
