/*
 * Keeps string pairs in a map shared by the whole run and stores them as one JSON text. The first
 * access loads the file; after that, reads and changes touch memory only, until the object's
 * destruction writes the whole map back. A load that failed is remembered in the shared state, so
 * that the save can bring in the file's earlier entries.
 */
#include "persistence/PimCache.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"

namespace Kelvo::Framework::Managers {

namespace {

constexpr const char* FILE_NAME = "/cache.txt";

struct KeyValueState {
    // No value means that nothing has been loaded yet, which differs from a loaded but empty map:
    // only the former triggers a load or makes SaveCache return early.
    std::optional<std::map<std::string, std::string>> _cacheDiactionary;
    // Reading the file failed at the load: it is read again, and merged, before the save.
    bool _unread = false;
};

KeyValueState& KeyValues() { return Utils::RunScoped<KeyValueState>(); }

}  // namespace

std::optional<std::map<std::string, std::string>>& PimCache::Map() { return KeyValues()._cacheDiactionary; }

std::map<std::string, std::string>& PimCache::cacheDiactionary() {
    if (!Map()) LoadCache();
    return *Map();
}

void PimCache::SetString(const std::string& key, const std::string& value) { cacheDiactionary()[key] = value; }

// The lookup uses find, so asking for an unknown key does not add it to the map and hence to the
// file.
std::string PimCache::GetString(const std::string& key, const std::string& _default) {
    const auto& map = cacheDiactionary();
    auto it = map.find(key);
    return it == map.end() ? _default : it->second;
}

void PimCache::Init() { LoadCache(); }

void PimCache::OnObjectDestroyed() {
    SaveCache();
    KelvoMonoSingleton::OnObjectDestroyed();
}

void PimCache::LoadCache() {
    auto& engine = Platform::Engine::Current();
    const std::string path = engine.storage().persistentDataPath() + FILE_NAME;
    const bool debug = PimApp::IsDebug();
    // The map is created before the read, so it exists on every return path below and
    // cacheDiactionary may dereference it even when the file is missing or does not parse.
    Map().emplace();
    const auto read = engine.storage().Read(path);
    KeyValues()._unread = read.outcome == Platform::FileRead::Outcome::Failed;
    if (read.outcome == Platform::FileRead::Outcome::Missing) {
        if (debug) engine.log().Info("No cache found, creating a new one.");
        return;
    }
    if (!read) {
        engine.log().Error(read.error + "; the file stays as it is until it reads");
        return;
    }
    if (auto map = Utils::KelvoSerialization::TryFromJson<std::map<std::string, std::string>>(read.bytes)) {
        Map() = std::move(*map);
        if (debug) engine.log().Info("Cache found!");
    } else if (debug) {
        engine.log().Info(map.error().what());
    }
}

void PimCache::SaveCache() {
    if (!Map()) return;
    auto& engine = Platform::Engine::Current();
    const std::string path = engine.storage().persistentDataPath() + FILE_NAME;
    if (KeyValues()._unread) {
        // The entries it could not read at the load join those set since, which are newer.
        const auto read = engine.storage().Read(path);
        KeyValues()._unread = read.outcome == Platform::FileRead::Outcome::Failed;
        if (read) {
            // merge keeps the value already in memory when both sides hold a key. With a=1, b=2 in
            // the file and a=9 in memory, the result is a=9, b=2.
            if (auto earlier = Utils::KelvoSerialization::TryFromJson<std::map<std::string, std::string>>(read.bytes))
                Map()->merge(*earlier);
        }
    }
    if (auto result = engine.storage().WriteAllText(path, Utils::KelvoSerialization::ToJson(*Map())); !result)
        engine.log().Error("Cache not saved: " + result.error);
}

}  // namespace Kelvo::Framework::Managers
