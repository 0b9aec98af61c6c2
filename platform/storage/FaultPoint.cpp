/*
 * Asks the optional hook and turns a nonzero answer into errno, so callers handle it like a failed
 * system call.
 */
#include "platform/storage/FaultPoint.h"

#include <cerrno>

namespace Platform {

bool Faulted(const FaultPoint& fault, StorageCall call, const std::filesystem::path& path) {
    if (!fault) return false;
    const int error = fault(call, path);
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace Platform
