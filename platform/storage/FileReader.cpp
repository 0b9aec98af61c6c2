#include "platform/storage/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr std::size_t FIRST_READ = 4096;  // when the file does not tell its length

FileRead Unread(FileRead::Outcome outcome, const std::string& path) {
    return {outcome, {}, "cannot read " + path + ": " + std::strerror(errno)};
}

// The path stays text: a std::filesystem::path is made only for a fault point to see.
bool FaultedAt(const FaultPoint& fault, StorageCall call, const std::string& path) {
    return fault && Faulted(fault, call, path);
}

// Reads into the text itself, sized by the file's length plus one byte: a file with a
// length then comes in one read, the short one that reaches its end. Files without one
// (a pipe, /proc) are read until a read finds nothing.
FileRead ReadOpened(int fd, const struct stat& st, const std::string& path, const FaultPoint& fault, std::size_t room) {
    const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
    FileRead read;
    std::size_t used = 0;
    const std::size_t first = sized ? static_cast<std::size_t>(st.st_size) + 1 : FIRST_READ;
    read.bytes.reserve(first + room);
    read.bytes.resize(first);
    for (;;) {
        if (used == read.bytes.size()) read.bytes.resize(read.bytes.size() * 2);
        const std::size_t wanted = read.bytes.size() - used;
        const ssize_t n = FaultedAt(fault, StorageCall::Read, path) ? -1 : ::read(fd, read.bytes.data() + used, wanted);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Unread(FileRead::Outcome::Failed, path);
        }
        used += static_cast<std::size_t>(n);
        // A short read ends a file with a length only once that length is in: a read cut
        // short earlier must not pass for the whole file.
        if (n == 0 || (sized && static_cast<std::size_t>(n) < wanted && used >= static_cast<std::size_t>(st.st_size)))
            break;
    }
    read.bytes.resize(used);
    return read;
}

FileRead Read(const std::string& path, const FaultPoint& fault, bool regularOnly, std::size_t room) {
    const int flags = O_RDONLY | O_CLOEXEC | (regularOnly ? O_NONBLOCK : 0);  // a pipe must not hold the open
    const int fd = FaultedAt(fault, StorageCall::Open, path) ? -1 : ::open(path.c_str(), flags);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return Unread(missing ? FileRead::Outcome::Missing : FileRead::Outcome::Failed, path);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) st.st_mode = 0;
    FileRead read;
    if (regularOnly && !S_ISREG(st.st_mode)) {
        errno = ENOENT;
        read = Unread(FileRead::Outcome::Missing, path);
    } else {
        read = ReadOpened(fd, st, path, fault, room);
    }
    ::close(fd);
    return read;
}

}  // namespace

FileRead FileReader::ReadAll(const std::filesystem::path& path, const FaultPoint& fault, std::size_t room) {
    return Read(path.native(), fault, false, room);
}

FileRead FileReader::ReadRegularFile(const std::string& path) { return Read(path, {}, true, 0); }

}  // namespace Platform
