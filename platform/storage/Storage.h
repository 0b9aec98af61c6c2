#pragma once

#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FaultPoint.h"
#include "platform/storage/FileReader.h"
#include "platform/storage/IoResult.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace Platform {

// Whole-file access under the app's persistent data directory. Paths are full paths, as
// the app builds them (persistentDataPath() + "/cache.txt"). Every write goes through the
// `AtomicFileWriter`, so a crash or a full disk leaves the previous file whole. A file whose
// last read failed is neither replaced nor deleted until a read of it succeeds: what it
// holds was never seen, so whatever replaced it would lose it.
class Storage {
public:
    // Opening the directory removes the temporary files that killed writes left in it.
    // `fault`: as SetFaultPoint takes it, in force from the first call on.
    explicit Storage(std::filesystem::path persistentDataPath, FaultPoint fault = {});

    // $PIMAPP_DATA_DIR, else $XDG_DATA_HOME/pimapp, else ~/.local/share/pimapp.
    [[nodiscard]] static std::filesystem::path DefaultDataPath();

    [[nodiscard]] const std::string& persistentDataPath() const noexcept { return _root; }
    [[nodiscard]] bool Exists(const std::string& path) const;
    // The file's bytes, or that it is missing, or that reading it failed; `room` as
    // FileReader::ReadAll takes it.
    [[nodiscard]] FileRead Read(const std::string& path, std::size_t room = 0) const;
    // None when the file is missing or could not be read.
    [[nodiscard]] std::optional<std::string> ReadAllText(const std::string& path) const;
    // These three refuse to replace or delete a file whose last read failed.
    IoResult WriteAllText(const std::string& path, std::string_view text);
    IoResult Delete(const std::string& path);
    // Renames a file within the directory as one step that lasts, replacing `to`.
    IoResult Move(const std::string& from, const std::string& to);

    // Test hooks. Writes fail after this many bytes, as on a full disk. Empty: no limit.
    void SimulateDiskFullAfter(std::optional<std::size_t> bytes) noexcept { _writer.SimulateDiskFullAfter(bytes); }
    // Every system call of a read, write or delete passes through `fault` first.
    void SetFaultPoint(FaultPoint fault);

private:
    [[nodiscard]] std::optional<IoResult> RefuseUnread(const std::string& path, const char* what) const;

    std::string _root;
    AtomicFileWriter _writer;
    FaultPoint _fault;
    mutable std::set<std::string, std::less<>> _unread;  // paths whose last read failed
};

}  // namespace Platform
