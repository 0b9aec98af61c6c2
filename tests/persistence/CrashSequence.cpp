/*
 * Plays a fixed script of saves, a login, a claim and a flush against a real engine, with a fault
 * point that can end the process or fail one storage call, and then replays the next start on the
 * same directory. Run and NextStart each count storage calls from 1 in a local counter, so a fault
 * is addressed by its position in the script. That makes the order of the steps part of the
 * contract: moving one shifts which call a given number hits. The journal tells a caller how far a
 * run came, independently of what the data directory holds.
 */
#include "CrashSequence.h"

#include "core/PimApp.h"
#include "persistence/PimCache.h"
#include "persistence/PimSaveCache.h"
#include "support/LogCapture.h"
#include "support/NetworkSteps.h"
#include "web/PimComunications.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace CrashSequence {

namespace {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimCache;
using Kelvo::Framework::Managers::PimSaveCache;

// Appended with plain system calls, outside the storage under test; a line is whole once
// write() returned, whatever ends the process after.
class Journal {
public:
    explicit Journal(const std::filesystem::path& path)
        : _fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644)) {}
    ~Journal() { ::close(_fd); }
    void Note(const std::string& line) const {
        // The newline is joined on first so that the whole line goes out in a single write call.
        // The odd-looking cast only discards the result without a compiler warning.
        const std::string whole = line + "\n";
        (void)!::write(_fd, whole.data(), whole.size());
    }

private:
    int _fd;
};

}  // namespace

Kelvo::Framework::Web::GameSessionData Session(const std::string& player, const std::string& tag, int round) {
    Kelvo::Framework::Web::GameSessionData s;
    s.player_id = player;
    s.game_id = 5;
    s.game_info = std::vector<std::string>{tag};
    s.game_data = "{\"nivel\":2}";
    s.date_start = s.date_end = "2024-03-05 07:08:09";
    s.user_agent = "round " + std::to_string(round);
    return s;
}

void Run(const CrashRun& run) {
    const Journal journal(run.journal);
    // Declared before the engine because the fault point holds a reference to it, so it outlives
    // any storage call made while the engine is torn down.
    int calls = 0;
    Platform::Engine engine(
        Platform::EngineConfig{run.dataDir, run.resourceDir, [&](Platform::StorageCall, const std::filesystem::path&) {
                                   // The count goes up before the comparison, so faultAt 1 is the
                                   // first call and 0 never matches. Counting continues after an
                                   // EIO, so exactly one call fails.
                                   if (++calls != run.faultAt) return 0;
                                   // Unlike exit, this runs no destructors and no exit handlers,
                                   // so nothing gets a last chance to save.
                                   if (run.kill) ::_exit(KILLED);
                                   return EIO;
                               }});
    Testing::LogCapture log(engine.log());
    Platform::GameObject* cacheObject = nullptr;
    {
        auto scope = engine.Construct();
        engine.CreateObject("PimApp").AddComponent<PimApp>();
        engine.CreateObject("PimComunications").AddComponent<Kelvo::Framework::Managers::PimComunications>();
        engine.CreateObject("PimSaveCache").AddComponent<PimSaveCache>();
        cacheObject = &engine.CreateObject("PimCache");
        cacheObject->AddComponent<PimCache>();
    }
    // A step is noted as tried, then as saved when it logged no error.
    const auto step = [&](const std::string& note, auto&& body) {
        // Adds the errors logged before the body and subtracts those logged after it, so zero
        // means no new one. With 2 before and 3 after, the unsigned value wraps round to a huge
        // number, which still counts as a failure.
        std::size_t errors = 0;
        for (const auto& line : log.Lines()) errors += line.level == Platform::LogLevel::Error;
        // Written before the body, so a process ended inside it leaves a try line with no saved
        // line after it.
        if (!note.empty()) journal.Note("try " + note);
        body();
        for (const auto& line : log.Lines()) errors -= line.level == Platform::LogLevel::Error;
        if (errors == 0 && !note.empty()) journal.Note(note);
    };
    const int round = run.round;

    step("session s1", [&] { PimSaveCache::SaveGameSession(Session("0", "s1", round)); });
    step("session s2", [&] { PimSaveCache::SaveGameSession(Session("0", "s2", round)); });
    step("save /gameSave_0.db=v1", [] { PimApp::SaveGameData("v1"); });
    step("pref R4V_lastLanguage=FR", [&] { engine.preferences().SetString("R4V_lastLanguage", "FR"); });
    // The object is destroyed and the engine stepped inside the step, so an error logged by either
    // also withholds the saved line.
    step("cache Terms=t1", [&] {
        PimCache::SetString("Terms", "t1");
        engine.Destroy(*cacheObject);
        engine.Step(0.1f);
    });
    // An empty note keeps the step out of the journal. From here on the player is 42, which is why
    // the later save is noted under gameSave_42.db and the earlier one under gameSave_0.db.
    step("", [] {
        PimApp::SetPlayerData(PimApp::PlayerData(PLAYER, "ana"));
        PimSaveCache::ClaimDefaultUserSessions(PLAYER);
    });
    step("session s3", [&] { PimSaveCache::SaveGameSession(Session(PLAYER, "s3", round)); });
    // Waits until no task is running, so session s4 is saved after the flush has finished and not
    // while it is under way.
    step("", [&] {
        PimSaveCache::FlushCache();
        Testing::StepUntil(engine, [&] { return engine.tasks().runningCount() == 0; });
    });
    step("session s4", [&] { PimSaveCache::SaveGameSession(Session(PLAYER, "s4", round)); });
    step("save /gameSave_42.db=v2", [] { PimApp::SaveGameData("v2"); });
    step("pref R4V_lastLanguage=UK", [&] { engine.preferences().SetString("R4V_lastLanguage", "UK"); });
    // Taken before Quit, so storage calls made while quitting are not part of this number.
    journal.Note("done " + std::to_string(calls));
    engine.Quit();
}

// Faults here only return EIO and never end the process. The count is read after Quit and so
// includes its calls: a first run with failAt 0 gives the highest number worth passing in later
// runs.
int NextStart(const std::filesystem::path& dataDir, const std::filesystem::path& resourceDir, int failAt) {
    int calls = 0;
    Platform::Engine engine(
        Platform::EngineConfig{dataDir, resourceDir, [&](Platform::StorageCall, const std::filesystem::path&) {
                                   return ++calls == failAt ? EIO : 0;
                               }});
    const Testing::LogCapture quiet(engine.log());
    {
        auto scope = engine.Construct();
        engine.CreateObject("PimApp").AddComponent<PimApp>();
        engine.CreateObject("PimCache").AddComponent<PimCache>();
    }
    PimApp::SetPlayerData(PimApp::PlayerData(PLAYER, "ana"));
    PimSaveCache::ClaimDefaultUserSessions(PLAYER);
    (void)PimSaveCache::gameSaveData();
    engine.Quit();
    return calls;
}

}  // namespace CrashSequence
