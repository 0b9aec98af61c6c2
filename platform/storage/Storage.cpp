#include "platform/storage/Storage.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

void SyncDirectoryOf(const std::string& path) {
    const auto dir = std::filesystem::path(path).parent_path();
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

Storage::Storage(std::filesystem::path persistentDataPath) {
    std::error_code ec;
    std::filesystem::create_directories(persistentDataPath, ec);
    _root = persistentDataPath.lexically_normal().string();
    while (_root.size() > 1 && _root.back() == '/') _root.pop_back();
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

std::optional<std::string> Storage::ReadAllText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

IoResult Storage::WriteAllText(const std::string& path, std::string_view text) {
    std::error_code ec;
    const auto dir = std::filesystem::path(path).parent_path();
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);

    const std::string temp = TempNameFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, Errno("cannot create " + temp)};

    auto fail = [&](std::string error) {
        ::close(fd);
        ::unlink(temp.c_str());
        return IoResult{false, std::move(error)};
    };
    std::size_t written = 0;
    while (written < text.size()) {
        std::size_t chunk = text.size() - written;
        if (_diskFullAfter) {
            if (written >= *_diskFullAfter) {
                errno = ENOSPC;
                return fail(Errno("cannot write " + temp));
            }
            chunk = std::min(chunk, *_diskFullAfter - written);
        }
        const ssize_t n = ::write(fd, text.data() + written, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(Errno("cannot write " + temp));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) return fail(Errno("cannot flush " + temp));
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return {false, Errno("cannot close " + temp)};
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const auto error = Errno("cannot replace " + path);
        ::unlink(temp.c_str());
        return {false, error};
    }
    SyncDirectoryOf(path);
    return {};
}

IoResult Storage::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return {false, Errno("cannot delete " + path)};
    return {};
}

}  // namespace Platform
