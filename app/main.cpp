// The headless main job: the first scene with the splash, then the game's scene played
// for a scripted minute on the null devices, printing every log line as it comes.
#include "app/PlayMinute.h"
#include "app/PlaySplash.h"
#include "platform/engine/Engine.h"
#include "web/PimComunications.h"

#include <cstdio>

int main() {
    Platform::Engine engine;
    // The service settings are refused here, before anything runs, rather than at the first request.
    try {
        (void)Kelvo::Framework::Managers::PimComunications::Settings();
    } catch (const Kelvo::Framework::Managers::ServiceSettingsError& e) {
        std::fprintf(stderr, "pimapp: %s\n", e.what());
        return 2;
    }
    PlaySplash(engine);
    return PlayMinute(engine);
}
