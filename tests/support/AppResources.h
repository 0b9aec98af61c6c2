#pragma once

#include "platform/storage/Resources.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace Testing {

// The app's own resource folder with a config of the test's own: every entry but config/
// links to the shipped one, config/ holds copies that the test may replace.
class AppResources {
public:
    AppResources() {
        namespace fs = std::filesystem;
        const auto shipped = fs::absolute(Platform::Resources::DefaultRoot());
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const auto name = entry.path().filename();
            if (name == "config")
                fs::copy(entry.path(), _dir.path() / name, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), _dir.path() / name);
        }
    }

    [[nodiscard]] const std::filesystem::path& path() const noexcept { return _dir.path(); }

    // Replaces config/<name>.json.
    void WriteConfig(const std::string& name, const std::string& json) const {
        std::ofstream(_dir.path() / "config" / (name + ".json"), std::ios::trunc) << json;
    }
    void SetParentalGate(bool enabled) const {
        WriteConfig("parental_gate", std::string("{\"enabled\": ") + (enabled ? "true" : "false") + "}");
    }

private:
    TempDir _dir;
};

}  // namespace Testing
