#include "persistence/PimCache.h"

#include "core/KelvoSerialization.h"
#include "core/PimApp.h"

namespace Kelvo::Framework::Managers {

namespace {

constexpr const char* FILE_NAME = "/cache.txt";

struct CacheState {
    std::optional<std::map<std::string, std::string>> _cacheDiactionary;
};

}  // namespace

std::optional<std::map<std::string, std::string>>& PimCache::Map() {
    return Utils::RunScoped<CacheState>()._cacheDiactionary;
}

std::map<std::string, std::string>& PimCache::cacheDiactionary() {
    if (!Map()) LoadCache();
    return *Map();
}

void PimCache::SetString(const std::string& key, const std::string& value) { cacheDiactionary()[key] = value; }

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
    if (!engine.storage().Exists(path)) {
        if (debug) engine.log().Info("No cache found, creating a new one.");
        Map().emplace();
        return;
    }
    const auto text = engine.storage().ReadAllText(path).value_or("");
    if (auto map = Utils::KelvoSerialization::TryFromJson<std::map<std::string, std::string>>(text)) {
        Map() = std::move(*map);
        if (debug) engine.log().Info("Cache found!");
    } else {
        Map().emplace();
        if (debug) engine.log().Info(map.error().what());
    }
}

void PimCache::SaveCache() {
    if (!Map()) return;
    auto& engine = Platform::Engine::Current();
    const std::string path = engine.storage().persistentDataPath() + FILE_NAME;
    if (auto result = engine.storage().WriteAllText(path, Utils::KelvoSerialization::ToJson(*Map())); !result)
        engine.log().Error("Cache not saved: " + result.error);
}

}  // namespace Kelvo::Framework::Managers
