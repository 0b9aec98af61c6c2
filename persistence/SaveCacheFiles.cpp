#include "persistence/SaveCacheFiles.h"

#include "platform/engine/Engine.h"

namespace Kelvo::Framework::Managers::SaveCacheFiles {

std::string PathOf(std::string_view fileName) {
    return Platform::Engine::Current().storage().persistentDataPath() + std::string(fileName);
}

void Write(const std::string& path, std::string_view text) {
    auto& engine = Platform::Engine::Current();
    if (auto result = engine.storage().WriteAllText(path, text); !result)
        engine.log().Error("Could not write " + path + ": " + result.error);
}

void Delete(const std::string& path) {
    auto& engine = Platform::Engine::Current();
    if (auto result = engine.storage().Delete(path); !result) engine.log().Error(result.error);
}

void KeepUnreadable(const std::string& path, std::string_view text) {
    if (text.empty()) return;
    Write(path + ".unreadable", text);
}

}  // namespace Kelvo::Framework::Managers::SaveCacheFiles
