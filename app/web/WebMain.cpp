// pimapp in a browser tab: the page (app/web/page/index.html) loads it, with the service's
// addresses in the environment it gives (PIMAPP_PRODUCTION_HOST, ...; PIMAPP_OFFLINE=1 for none).
#include "app/LogPrinter.h"
#include "app/Script.h"
#include "app/web/WebPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/storage/FileReader.h"
#include "web/PimComunications.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    // Outlive main: the browser's loop runs the frames after it has returned.
    static Platform::Engine engine;
    // To the browser's console.
    static LogPrinter printer(engine);
    using Kelvo::Framework::Managers::PimComunications;
    try {
        const auto& settings = PimComunications::Settings();
        // As the desktop's --offline: no service at all.
        if (const char* offline = std::getenv("PIMAPP_OFFLINE"); offline != nullptr && std::string(offline) == "1")
            PimComunications::UseSettings(settings.Offline());
    } catch (const Kelvo::Framework::Managers::ServiceSettingsError& e) {
        std::fprintf(stderr, "pimapp: %s\n", e.what());
        return 2;
    }
    // A script to play, as the desktop's --script (PIMAPP_SCRIPT: a file the page wrote).
    std::optional<Script> script;
    if (const char* path = std::getenv("PIMAPP_SCRIPT"); path != nullptr) {
        const auto text = Platform::FileReader::ReadAll(path);
        if (!text) {
            std::fprintf(stderr, "pimapp: %s\n", text.error.c_str());
            return 2;
        }
        try {
            script = Script::Parse(text.bytes);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "pimapp: %s: %s\n", path, e.what());
            return 2;
        }
    }
    static WebPlayer player(engine, std::move(script));
    player.Start();
    return 0;
}
