/*
 * Wraps the engine's storage for the save cache, turning failures into log entries and plain
 * results. Callers build a path with PathOf and pass it to the other functions. The copies of
 * unreadable files are remembered in SaveCacheState, by path and hash.
 */
#include "persistence/SaveCacheFiles.h"

#include "persistence/SaveCacheState.h"
#include "platform/engine/Engine.h"

#include <functional>

namespace Kelvo::Framework::Managers::SaveCacheFiles {

namespace {

Platform::Engine& Engine() { return Platform::Engine::Current(); }

bool Logged(const Platform::IoResult& result) {
    if (!result) Engine().log().Error(result.error);
    return static_cast<bool>(result);
}

}  // namespace

std::string PathOf(std::string_view fileName) {
    // No separator is added, so the name has to bring its own leading "/".
    return Engine().storage().persistentDataPath() + std::string(fileName);
}

Platform::FileRead Read(const std::string& path, std::size_t room) {
    auto read = Engine().storage().Read(path, room);
    if (read.outcome == Platform::FileRead::Outcome::Failed)
        Engine().log().Error(read.error + "; the file stays as it is until it reads");
    return read;
}

bool Write(const std::string& path, std::string_view text) {
    const auto result = Engine().storage().WriteAllText(path, text);
    if (!result) Engine().log().Error("Could not write " + path + ": " + result.error);
    return static_cast<bool>(result);
}

bool Delete(const std::string& path) { return Logged(Engine().storage().Delete(path)); }

bool Move(const std::string& from, const std::string& to) { return Logged(Engine().storage().Move(from, to)); }

bool KeepUnreadable(const std::string& path, std::string_view text) {
    if (text.empty()) return true;
    auto& kept = SaveCacheState::Get()._keptAside;
    const auto hash = std::hash<std::string_view>{}(text);
    // A different text under the same path has another hash and is written over the earlier copy.
    if (auto it = kept.find(path); it != kept.end() && it->second == hash) return true;
    if (!Write(path + ".unreadable", text)) return false;
    // Recorded only after a successful write, so a failed copy is tried again.
    kept[path] = hash;
    return true;
}

}  // namespace Kelvo::Framework::Managers::SaveCacheFiles
