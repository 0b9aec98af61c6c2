/*
 * Sends one GET to the probe address and steps the engine with zero time until it finishes or the
 * limit on the steady clock passes. Between steps it waits on the client for at most the time
 * left, instead of spinning.
 */
#include "app/ServiceProbe.h"

#include "platform/engine/Engine.h"
#include "platform/http/HttpClient.h"
#include "web/PimComunications.h"

bool ServiceAnswers(Platform::Engine& engine, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    const auto& settings = Kelvo::Framework::Managers::PimComunications::Settings();
    auto& client = Platform::Http::HttpClient::Of(engine);
    auto probe = client.Send({Platform::Http::Method::Get, settings.probeUrl, {}, {}, settings.caFile});
    const auto end = Clock::now() + limit;
    while (!probe.IsDone() && Clock::now() < end) {
        engine.Step(0.0f);
        client.WaitForActivity(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
    }
    if (!probe.IsDone()) probe.Abort();
    return probe.IsDone() && probe.error().empty();
}
