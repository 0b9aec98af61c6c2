#pragma once

#include "platform/storage/FaultPoint.h"

#include <cerrno>
#include <memory>
#include <string>

namespace Testing {

// A fault point under which reading the file whose path ends in `fileName` fails after
// its open, as a bad sector would: the first `times` reads of it, or every one when
// `times` is negative.
inline Platform::FaultPoint FailingReads(std::string fileName, int times = 1) {
    auto failed = std::make_shared<int>(0);
    return
        [fileName = std::move(fileName), times, failed](Platform::StorageCall call, const std::filesystem::path& path) {
            if (call != Platform::StorageCall::Read || !path.native().ends_with(fileName)) return 0;
            if (times >= 0 && *failed >= times) return 0;
            ++*failed;
            return EIO;
        };
}

}  // namespace Testing
