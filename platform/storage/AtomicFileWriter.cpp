/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. Write
 * goes through CreateTemp, WriteAll, flush, close, rename and SyncDirectoryOf; after a failure the
 * later steps are skipped, except for the close and the removal of the temporary file. Errors
 * travel in errno, set by the system call or by Faulted, and Failure turns it into text, so
 * nothing may overwrite errno between the two.
 */
#include "platform/storage/AtomicFileWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace Platform {

namespace {

IoResult Failure(const std::string& what) { return {false, what + ": " + std::strerror(errno)}; }

// A fresh name each time and O_EXCL: a temporary file left by a crashed process with the
// same id is never reused with its old permissions.
int CreateTemp(const std::string& path, mode_t mode, std::string& temp, const FaultPoint& fault) {
    // Shared by all writers in the process, so threads saving to the same target get different
    // names.
    static std::atomic<unsigned> counter{0};
    for (;;) {
        // For example save.dat.tmp-412-7. WriterOf parses this form, so the two must change
        // together.
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        if (Faulted(fault, StorageCall::Create, temp)) return -1;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // A taken name only means trying the next number; any other error goes back to the caller
        // as -1 with errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// The id of the process that made a temporary file: its name is <target>.tmp-<pid>-<n>.
std::optional<pid_t> WriterOf(const std::string& name) {
    // The last marker counts, so a target whose own name contains it still parses.
    const auto tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos) return std::nullopt;
    const char* start = name.c_str() + tmp + 5;
    const char* end = name.c_str() + name.size();
    long pid = 0;
    const auto [afterPid, pidError] = std::from_chars(start, end, pid);
    // A pid of 0 or less is refused because kill would take it for a group of processes, not a
    // single one.
    if (pidError != std::errc() || afterPid == start || afterPid == end || *afterPid != '-' || pid <= 0)
        return std::nullopt;
    unsigned long counter = 0;
    const auto [afterCounter, counterError] = std::from_chars(afterPid + 1, end, counter);
    // Digits must fill the rest of the name: x.tmp-12-3 passes, x.tmp-12-3.bak does not and is
    // left alone.
    if (counterError != std::errc() || afterCounter != end || afterCounter == afterPid + 1) return std::nullopt;
    return static_cast<pid_t>(pid);
}

}  // namespace

// A file goes only if its name parses and kill with signal 0, which sends nothing, answers ESRCH.
// Another error, such as EPERM for a process of another user, means the writer may still run, so
// the file stays.
void AtomicFileWriter::RemoveStaleTemporaries(const std::filesystem::path& dir) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const auto pid = WriterOf(it->path().filename().string());
        // Our own may be in flight; a process that still runs may be writing it.
        if (!pid || *pid == ::getpid() || ::kill(*pid, 0) == 0 || errno != ESRCH) continue;
        // Kept apart from the loop's own error code, so one file that can't be removed does not
        // end the walk.
        std::error_code removal;
        std::filesystem::remove(it->path(), removal);
    }
}

IoResult AtomicFileWriter::Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode) const {
    std::string temp;
    const int fd = CreateTemp(path.string(), mode, temp, _fault);
    if (fd < 0) return Failure("cannot create " + temp);
    auto written = WriteAll(fd, temp, bytes);
    // The bytes must be on disk before the rename; otherwise a crash could leave the target's name
    // on incomplete contents.
    if (written && (Faulted(_fault, StorageCall::Sync, temp) || ::fsync(fd) != 0))
        written = Failure("cannot flush " + temp);
    const bool closeFaulted = Faulted(_fault, StorageCall::Close, temp);
    // Saved because the real close below may change errno.
    const int closeFault = errno;
    const bool closed = ::close(fd) == 0;  // the descriptor goes whatever the fault says
    if (closeFaulted) errno = closeFault;
    // An earlier failure keeps its message, since it is the cause to report.
    if ((!closed || closeFaulted) && written) written = Failure("cannot close " + temp);
    if (written && (Faulted(_fault, StorageCall::Rename, path) || ::rename(temp.c_str(), path.c_str()) != 0))
        written = Failure("cannot replace " + path.string());
    if (!written) {
        // The error text is already built, so the outcome of this removal can't alter it.
        if (!Faulted(_fault, StorageCall::Unlink, temp)) ::unlink(temp.c_str());
        return written;
    }
    return SyncDirectoryOf(path);
}

IoResult AtomicFileWriter::Rename(const std::filesystem::path& from, const std::filesystem::path& to) const {
    if (Faulted(_fault, StorageCall::Rename, to) || ::rename(from.c_str(), to.c_str()) != 0)
        return Failure("cannot move " + from.string() + " to " + to.string());
    return SyncDirectoryOf(to);
}

IoResult AtomicFileWriter::WriteAll(int fd, const std::string& temp, std::string_view bytes) const {
    std::size_t written = 0;
    // One write may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (written < bytes.size()) {
        std::size_t chunk = bytes.size() - written;
        if (_diskFullAfter) {
            // With a limit of 10 and 25 bytes, the first pass offers 10 and, once those are in,
            // the next fails with ENOSPC. Exactly 10 bytes still succeed, as the loop ends first.
            if (written >= *_diskFullAfter) {
                errno = ENOSPC;
                return Failure("cannot write " + temp);
            }
            chunk = std::min(chunk, *_diskFullAfter - written);
        }
        const ssize_t n = Faulted(_fault, StorageCall::Write, temp) ? -1 : ::write(fd, bytes.data() + written, chunk);
        if (n < 0) {
            // Interrupted by a signal before anything was written, so the same bytes are tried
            // again.
            if (errno == EINTR) continue;
            return Failure("cannot write " + temp);
        }
        written += static_cast<std::size_t>(n);
    }
    return {};
}

IoResult AtomicFileWriter::SyncDirectoryOf(const std::filesystem::path& path) const {
    const auto dir = path.parent_path();
    // A bare file name has an empty parent path, which stands for the current directory.
    const std::string name = dir.empty() ? "." : dir.string();
    const std::string what = "cannot flush directory " + name + " after replacing " + path.string();
    const int fd =
        Faulted(_fault, StorageCall::Open, name) ? -1 : ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failure(what);
    IoResult synced;
    // The simulated failure makes no system call, so errno is set by hand for Failure to report.
    if (_directorySyncFails) errno = EIO;
    if (_directorySyncFails || Faulted(_fault, StorageCall::SyncDirectory, name) || ::fsync(fd) != 0)
        synced = Failure(what);
    ::close(fd);
    return synced;
}

}  // namespace Platform
