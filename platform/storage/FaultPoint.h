#pragma once

#include <filesystem>
#include <functional>

namespace Platform {

// The system calls that reading and writing files are made of.
enum class StorageCall { Open, Read, Create, Write, Sync, Close, Rename, SyncDirectory, Unlink };

// Tests only: called before each storage system call with the file it touches. An errno
// answered makes that call fail with it; 0 lets it run. A crash test may end the process
// here, at every call in turn.
using FaultPoint = std::function<int(StorageCall call, const std::filesystem::path& path)>;

// Whether `fault` makes this call fail; sets errno when it does.
[[nodiscard]] bool Faulted(const FaultPoint& fault, StorageCall call, const std::filesystem::path& path);

}  // namespace Platform
