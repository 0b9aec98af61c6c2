#pragma once

#include "core/KelvoMonoSingleton.h"

#include <map>
#include <optional>
#include <string>

namespace Kelvo::Framework::Managers {

// A string-to-string store that survives restarts in "/cache.txt". Changes stay in
// memory until the PimCache object is destroyed (scene unload or quit).
class PimCache : public Utils::KelvoMonoSingleton<PimCache> {
public:
    static void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] static std::string GetString(const std::string& key, const std::string& _default);
    [[nodiscard]] static std::map<std::string, std::string>& cacheDiactionary();

    void Init() override;
    void OnObjectDestroyed() override;

private:
    static void LoadCache();
    static void SaveCache();
    static std::optional<std::map<std::string, std::string>>& Map();
};

}  // namespace Kelvo::Framework::Managers
