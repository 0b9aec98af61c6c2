#pragma once

#include "platform/storage/FileReader.h"

#include <string>
#include <string_view>

namespace Kelvo::Framework::Managers::SaveCacheFiles {

// Full paths in the persistent data directory of the current engine.
[[nodiscard]] std::string PathOf(std::string_view fileName);
// Reads a whole file; a read that failed goes to the engine log as an error, and the file
// stays as it is until it reads. `room`: capacity beyond the file's length.
[[nodiscard]] Platform::FileRead Read(const std::string& path, std::size_t room = 0);
// Writes a whole file; a failure goes to the engine log, the previous file stays whole.
bool Write(const std::string& path, std::string_view text);
// Deletes a file if it is there; a failure goes to the engine log.
bool Delete(const std::string& path);
// Renames a file, replacing `to`; a failure goes to the engine log.
bool Move(const std::string& from, const std::string& to);
// A file that did not read as its record is copied aside (path + ".unreadable") before
// anything replaces it, so what it held is never lost; the same text only once a run.
// False when the copy could not be written: then nothing may replace the file.
[[nodiscard]] bool KeepUnreadable(const std::string& path, std::string_view text);

}  // namespace Kelvo::Framework::Managers::SaveCacheFiles
