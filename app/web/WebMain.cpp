// pimapp in a browser tab: the page (app/web/page/index.html) loads it, with the service's
// addresses in the environment it gives (PIMAPP_PRODUCTION_HOST, ...).
#include "app/LogPrinter.h"
#include "app/web/WebPlayer.h"
#include "platform/engine/Engine.h"
#include "web/PimComunications.h"

#include <cstdio>

int main() {
    // Outlive main: the browser's loop runs the frames after it has returned.
    static Platform::Engine engine;
    // To the browser's console.
    static LogPrinter printer(engine);
    using Kelvo::Framework::Managers::PimComunications;
    try {
        (void)PimComunications::Settings();
    } catch (const Kelvo::Framework::Managers::ServiceSettingsError& e) {
        std::fprintf(stderr, "pimapp: %s\n", e.what());
        return 2;
    }
    static WebPlayer player(engine);
    player.Start();
    return 0;
}
