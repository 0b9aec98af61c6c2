#pragma once

#include "platform/storage/FaultPoint.h"
#include "platform/storage/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace Platform {

// Whole-file writes that a crash or a full disk cannot tear: the bytes go to a new
// temporary file beside the target, created with `mode` (less the umask), are flushed to
// disk and renamed over the target, and the directory is flushed so the rename lasts.
// On any failure the previous file stays whole and the temporary file is gone; a failed
// directory flush is a failure too, though the new bytes are then already in place.
// The directory must exist.
class AtomicFileWriter {
public:
    IoResult Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode) const;
    // Renames a file (replacing `to`, as one step) and flushes the directory so the move lasts.
    IoResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) const;
    // Removes the temporary files in `dir` that writes of processes no longer running left
    // behind (killed between creating and renaming them).
    static void RemoveStaleTemporaries(const std::filesystem::path& dir);

    // Test hooks. Writes fail after this many bytes, as on a full disk; empty: no limit.
    void SimulateDiskFullAfter(std::optional<std::size_t> bytes) noexcept { _diskFullAfter = bytes; }
    // The directory flush after the rename fails, as on a failing disk.
    void SimulateDirectorySyncFailure(bool fails) noexcept { _directorySyncFails = fails; }
    void SetFaultPoint(FaultPoint fault) { _fault = std::move(fault); }

private:
    [[nodiscard]] IoResult WriteAll(int fd, const std::string& temp, std::string_view bytes) const;
    [[nodiscard]] IoResult SyncDirectoryOf(const std::filesystem::path& path) const;

    std::optional<std::size_t> _diskFullAfter;
    bool _directorySyncFails = false;
    FaultPoint _fault;
};

}  // namespace Platform
