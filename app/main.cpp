// pimapp: the app in a window, or headless for automation (see CommandLine::Usage).
#include "app/CommandLine.h"
#include "app/DesktopPlayer.h"
#include "app/HeadlessPlayer.h"
#include "app/LogPrinter.h"
#include "app/Script.h"
#include "app/ServiceProbe.h"
#include "app/StopSignal.h"
#include "platform/backends/sdl/SdlWindow.h"
#include "platform/engine/Engine.h"
#include "web/PimComunications.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>

namespace {

constexpr const char* ROAD = "scripts/road";
constexpr const char* OFFLINE_ROAD = "scripts/offline-road";
constexpr auto PROBE_LIMIT = std::chrono::seconds(3);

// The caller loads the text, so script files and the engine's own resources share one way of
// reporting errors. Whatever goes wrong has already been printed when this returns nothing, and
// callers need only exit.
std::optional<Script> ReadScript(const std::string& name, const std::optional<std::string>& text) {
    if (!text) {
        std::fprintf(stderr, "pimapp: the script %s couldn't be read\n", name.c_str());
        return std::nullopt;
    }
    try {
        return Script::Parse(*text);
    } catch (const ScriptError& e) {
        std::fprintf(stderr, "pimapp: %s: %s\n", name.c_str(), e.what());
        return std::nullopt;
    }
}

// Binary mode hands the parser the file's exact bytes. An empty file gives an empty string, which
// is not the same as nothing: only a file that can't be opened counts as unreadable.
std::optional<std::string> FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    try {
        // The program's own name is skipped; without arguments the span is empty.
        line = CommandLine::Parse(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "pimapp: %s\n\n%s", e.what(), CommandLine::Usage().c_str());
        return 2;
    }
    if (line.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    // Has to come before the window is opened below, since that starts SDL.
    StopSignal::Install();
    Platform::Engine engine;
    // The service settings are refused here, before anything runs, rather than at the first request.
    using Kelvo::Framework::Managers::PimComunications;
    try {
        const auto& settings = PimComunications::Settings();
        if (line.offline) PimComunications::UseSettings(settings.Offline());
    } catch (const Kelvo::Framework::Managers::ServiceSettingsError& e) {
        std::fprintf(stderr, "pimapp: %s\n", e.what());
        return 2;
    }
    LogPrinter printer(engine);
    std::optional<Script> script;
    if (line.script) {
        script = ReadScript(line.script->string(), FileText(*line.script));
        if (!script) return 2;
    }
    // Asking for a screenshot means running headless, even without the headless option.
    if (!line.headless && !line.screenshot) {
        std::string whyNot;
        // A window that can't be opened is no error: the reason is logged and control falls
        // through to the headless run, with the same script if one was given.
        if (auto window = Platform::SdlWindow::Open("pimapp", 1280, 720, whyNot))
            return PlayInWindow(engine, *window, script);
        engine.log().Warning("No display (" + whyNot + "): running headless");
    }
    // A screenshot alone skips the probe and the built-in roads, so the script can still be empty
    // at the last line.
    if (!script && !line.screenshot) {
        // Headless and nothing asked for: the scripted road, online when the service answers.
        const bool online = !line.offline && ServiceAnswers(engine, PROBE_LIMIT);
        if (line.offline)
            engine.log().Info("Offline, as asked (--offline): playing the offline road");
        else if (!online)
            engine.log().Info("The maker's service is out of reach: playing the offline road");
        // Being offline on request and getting no answer both leave `online` false, so both take
        // the offline road.
        const char* road = online ? ROAD : OFFLINE_ROAD;
        // The name is looked up in the engine's resources, not as a file path like the command
        // line's script.
        script = ReadScript(road, engine.resources().LoadText(road));
        if (!script) return 2;
    }
    return PlayHeadless(engine, {script, line.screenshot, line.at});
}
