/*
 * Reads whole files into memory and replaces files so that a reader sees either the old content or
 * the new. A write goes to a temporary file beside the target, is synced, and only then takes the
 * target's name. Failures before the rename remove the temporary file and leave the target as it
 * was.
 */
#include "service/FileText.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>

namespace Service {

namespace {

// Reads errno, so it must run before any cleanup call that could overwrite it.
std::runtime_error SystemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

std::optional<std::string> FileText::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file yields an empty string, not nullopt: inserting no characters sets failbit on
    // `text`, which is not checked.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

void FileText::Write(const std::filesystem::path& file, std::string_view text, mode_t mode) {
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir);
    // In the target's own directory, because rename is atomic only within one file system. For
    // process 4711, `a.key` is written as `a.key.tmp-4711`.
    const std::filesystem::path temp = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) throw SystemError("cannot create " + temp.string());
    std::size_t written = 0;
    // write may take only part of the data: of 10000 bytes, a first call that takes 4096 leaves
    // 5904 for the next round.
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const auto error = SystemError("cannot write " + temp.string());
            ::close(fd);
            ::unlink(temp.c_str());
            throw error;
        }
        written += static_cast<std::size_t>(n);
    }
    // The umask can narrow the mode given to open, and open ignores it for a file that already
    // exists; fchmod sets it exactly. The sync precedes the rename so that the final name never
    // refers to data not yet on disk.
    if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
        const auto error = SystemError("cannot finish " + temp.string());
        ::close(fd);
        ::unlink(temp.c_str());
        throw error;
    }
    ::close(fd);
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const auto error = SystemError("cannot replace " + file.string());
        ::unlink(temp.c_str());
        throw error;
    }
    // Syncing the directory makes the rename itself durable. A failure here is not reported, as
    // the new file is already in place.
    const int dirFd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace Service
