#include "platform/storage/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

FileRead Unread(FileRead::Outcome outcome, const std::filesystem::path& path) {
    return {outcome, {}, "cannot read " + path.string() + ": " + std::strerror(errno)};
}

}  // namespace

FileRead FileReader::ReadAll(const std::filesystem::path& path, const FaultPoint& fault) {
    const int fd = Faulted(fault, StorageCall::Open, path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const bool missing = errno == ENOENT || errno == ENOTDIR;
        return Unread(missing ? FileRead::Outcome::Missing : FileRead::Outcome::Failed, path);
    }
    FileRead read;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) read.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = Faulted(fault, StorageCall::Read, path) ? -1 : ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            read = Unread(FileRead::Outcome::Failed, path);
            break;
        }
        read.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return read;
}

}  // namespace Platform
