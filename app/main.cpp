// Headless run of the engine foundation: builds a first scene with the app manager,
// plays a few seconds of frames and prints what happens.
#include "core/KelvoSerialization.h"
#include "core/PimApp.h"
#include "platform/engine/Engine.h"
#include "web/PimComunications.h"

#include <cstdio>

namespace {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Utils::KelvoSerialization;

class Heartbeat : public Platform::Behaviour {
public:
    void OnSceneStart() override {
        engine().log().Info("Scene started at frame " + std::to_string(engine().time().frameCount));
        StartTask(Countdown());
        Invoke("Announce", 1.5f, [this] { engine().log().Info("Delayed call after 1.5 s of game time"); });
    }

private:
    Platform::Task Countdown() {
        for (int i = 3; i > 0; --i) {
            engine().log().Info("Countdown " + std::to_string(i));
            co_await Platform::Seconds{1.0f};
        }
        engine().log().Info("Countdown done at " + std::to_string(engine().time().time) + " s");
        engine().Quit();
    }
};

}  // namespace

int main() {
    Platform::Engine engine;
    // The service settings are refused here, before anything runs, rather than at the first request.
    try {
        const auto& service = Kelvo::Framework::Managers::PimComunications::Settings();
        std::printf("Service: %s (development), %s (production), probe %s\n", service.developmentHost.c_str(),
                    service.productionHost.c_str(), service.probeUrl.c_str());
    } catch (const Kelvo::Framework::Managers::ServiceSettingsError& e) {
        std::fprintf(stderr, "pimapp: %s\n", e.what());
        return 2;
    }
    auto sink = engine.log().AddSink([](Platform::LogLevel level, std::string_view text) {
        std::printf("[%s] %.*s\n", Platform::LogLevelName(level).data(), static_cast<int>(text.size()), text.data());
    });
    engine.RegisterScene(0, "First", [](Platform::Engine& e) {
        e.CreateObject("PimApp").AddComponent<PimApp>().gameID = 1;
        e.CreateObject("Heartbeat").AddComponent<Heartbeat>();
    });
    engine.LoadScene(0);
    engine.log().Info("Player: " + PimApp::playerData().id + " (" + PimApp::userName() + "), platform " +
                      PimApp::OperativeSystem() + ", " + PimApp::VERSION_INFO);
    engine.log().Info("Now: " + PimApp::DateTimeToPHPString(engine.clock().Now()));
    engine.log().Info("Player record: " + KelvoSerialization::ToJson(PimApp::playerData()));
    while (!engine.HasQuit()) engine.Step(1.0f / 60.0f);
    std::printf("Ran %lld frames.\n", static_cast<long long>(engine.time().frameCount));
    return 0;
}
