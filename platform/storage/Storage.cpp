/*
 * Guards whole-file access with a set of paths whose last read failed. Read adds or removes a path
 * by its outcome; writing, deleting and moving onto a path ask RefuseUnread first and stop while
 * the mark stands. Marks are matched by the path's text, so a file must be spelled the same way in
 * each call. Reads go through FileReader, writes and renames through the AtomicFileWriter, both
 * given the same fault point.
 */
#include "platform/storage/Storage.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

Storage::Storage(std::filesystem::path persistentDataPath, FaultPoint fault) {
    SetFaultPoint(std::move(fault));
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath, ec);
    // "/data/./app/" becomes "/data/app", so callers can append "/cache.txt" without doubling the
    // slash; a lone "/" stays.
    _root = persistentDataPath.lexically_normal().string();
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
    AtomicFileWriter::RemoveStaleTemporaries(_root);
}

std::filesystem::path Storage::DefaultDataPath() {
    if (const char* dir = std::getenv("PIMAPP_DATA_DIR"); dir != nullptr && *dir != '\0') return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "pimapp";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "pimapp";
    return std::filesystem::temp_directory_path() / "pimapp";
}

bool Storage::Exists(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileRead Storage::Read(const std::string& path, std::size_t room) const {
    auto read = FileReader::ReadAll(path, _fault, room);
    // A missing file clears the mark too: there is nothing in it to lose.
    if (read.outcome == FileRead::Outcome::Failed)
        _unread.insert(path);
    else
        _unread.erase(path);
    return read;
}

std::optional<IoResult> Storage::RefuseUnread(const std::string& path, const char* what) const {
    if (!_unread.contains(path)) return std::nullopt;
    return IoResult{false,
                    std::string("not ") + what + " " + path + ": reading it failed, and it has not been read since"};
}

std::optional<std::string> Storage::ReadAllText(const std::string& path) const {
    auto read = Read(path);
    if (!read) return std::nullopt;
    return std::move(read.bytes);
}

IoResult Storage::WriteAllText(const std::string& path, std::string_view text) {
    if (auto refused = RefuseUnread(path, "replacing")) return *refused;
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    return _writer.Write(path, text, 0644);
}

IoResult Storage::Delete(const std::string& path) {
    if (auto refused = RefuseUnread(path, "deleting")) return *refused;
    const bool faulted = Faulted(_fault, StorageCall::Unlink, path);
    // A file already gone counts as deleted. Faulted sets errno, so a simulated ENOENT passes the
    // same way.
    if ((faulted || ::unlink(path.c_str()) != 0) && errno != ENOENT)
        return {false, "cannot delete " + path + ": " + std::strerror(errno)};
    return {};
}

IoResult Storage::Move(const std::string& from, const std::string& to) {
    if (auto refused = RefuseUnread(to, "replacing")) return *refused;
    // A failure here does not prove the file stayed: the directory flush can fail after the
    // rename. The mark therefore follows what is on disk, not this result.
    auto moved = _writer.Rename(from, to);
    // An unread file that moved keeps its mark under its new name.
    if (_unread.contains(from) && !Exists(from)) {
        _unread.erase(from);
        _unread.insert(to);
    }
    return moved;
}

void Storage::SetFaultPoint(FaultPoint fault) {
    // The writer gets its copy first, since the move below gives `fault` away.
    _writer.SetFaultPoint(fault);
    _fault = std::move(fault);
}

}  // namespace Platform
