#pragma once

#include <string>
#include <string_view>

namespace Kelvo::Framework::Managers::SaveCacheFiles {

// Full paths in the persistent data directory of the current engine.
[[nodiscard]] std::string PathOf(std::string_view fileName);
// Writes a whole file; a failure goes to the engine log, the previous file stays whole.
void Write(const std::string& path, std::string_view text);
// Deletes a file if it is there; a failure goes to the engine log.
void Delete(const std::string& path);
// A file that did not read as its record is copied aside (path + ".unreadable") before
// anything replaces it, so what it held is never lost.
void KeepUnreadable(const std::string& path, std::string_view text);

}  // namespace Kelvo::Framework::Managers::SaveCacheFiles
