#include "CrashSequence.h"
#include "UploadFixture.h"

#include "persistence/PimCache.h"
#include "platform/storage/AtomicFileWriter.h"
#include "platform/storage/FileReader.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

// POSIX leaves this declaration to the program; Start copies the variables from it for the child.
extern char** environ;

namespace {

using Kelvo::Framework::Managers::PimApp;
using Kelvo::Framework::Managers::PimSaveCache;
using Kelvo::Framework::Utils::KelvoSerialization;
using Kelvo::Framework::Web::GameData;
using Kelvo::Framework::Web::ReportSessionsData;

constexpr const char* CHILD = "PIM_CRASH_CHILD";
// Must match the suite and test name of the child test at the end, because it is passed as the
// filter. With a name that matches nothing, the child would run no sequence and write no "done"
// line.
constexpr const char* CHILD_TEST = "CrashConsistencyChild.RunsTheSequenceWhenTheCrashTestStartsIt";
// Children at once: each mostly waits for its program to start.
constexpr std::size_t PARALLEL = 4;

// A file that cannot be opened gives an empty list, which callers treat as a run that did not
// finish.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The tags of a session list's sessions, those of one round only when `round` is given.
std::vector<std::string> Tags(const std::string& text, std::optional<int> round = std::nullopt) {
    // Unreadable text becomes a tag of its own, so it shows up in a failure message instead of
    // passing for an empty list.
    const auto report = KelvoSerialization::TryFromJson<ReportSessionsData>(text);
    if (!report) return {"<unreadable: " + text + ">"};
    std::vector<std::string> tags;
    for (const auto& s : report->game_sessions)
        if (!round || s.user_agent == "round " + std::to_string(*round))
            tags.push_back(s.game_info ? s.game_info->front() : "<no tag>");
    return tags;
}

// One run of the sequence in a child process and the fault that strikes it.
struct Round {
    int number;
    int faultAt;  // 0: none
    bool kill;
    // Each call of the next start in turn fails with EIO, on a copy of what the run left.
    bool failTheNextStart;
    std::filesystem::path dir;
    pid_t pid = -1;

    [[nodiscard]] std::string Name() const {
        if (faultAt == 0) return "no fault";
        return (kill ? "killed at storage call " : "EIO at storage call ") + std::to_string(faultAt);
    }
    // The journal and the output lie beside the data directory, not in it, so Inspect's scan of
    // the directory does not meet them.
    [[nodiscard]] std::string journal() const { return dir.string() + ".journal"; }
    [[nodiscard]] std::string output() const { return dir.string() + ".log"; }
};

class CrashConsistency : public UploadFixture {
protected:
    CrashConsistency() { service.Answer("POST", REPORT, {200, "{\"s\":1000,\"m\":\"MSG_1000\"}"}); }

    // The sequence once without a fault; answers how many storage calls it made.
    int CallsOfTheWholeSequence() {
        // Fault number 0 strikes no call, so this child is expected to reach its last line.
        auto rounds = Run({{0, false}});
        const auto lines = Lines(rounds[0].journal());
        // A last line "done 57" gives 57. Zero means the run did not finish, and the callers'
        // minimum then stops the test.
        return lines.empty() || !lines.back().starts_with("done ") ? 0 : std::stoi(lines.back().substr(5));
    }

    // Runs a child for every fault (a few at a time), each in a data directory of its own
    // that already holds the sessions of an earlier run, then checks each directory.
    std::vector<Round> Run(const std::vector<std::pair<int, bool>>& faults, bool failTheNextStart = false) {
        std::vector<Round> rounds;
        for (const auto& [at, kill] : faults) {
            const int number = ++_rounds;
            rounds.push_back(
                {number, at, kill, failTheNextStart, dataDir.path() / ("round-" + std::to_string(number))});
        }
        for (std::size_t first = 0; first < rounds.size(); first += PARALLEL) {
            const auto last = std::min(rounds.size(), first + PARALLEL);
            for (auto i = first; i < last; ++i) Start(rounds[i]);
            for (auto i = first; i < last; ++i) Finish(rounds[i]);
        }
        return rounds;
    }

private:
    void Start(Round& round) {
        std::filesystem::create_directories(round.dir);
        // What an earlier run left: two default sessions and one of the player, all saved.
        const Platform::AtomicFileWriter writer;
        const auto session = [&](const char* player, const char* tag) {
            return CrashSequence::Session(player, tag, round.number);
        };
        ASSERT_TRUE(writer.Write(
            round.dir / "sessionsCache_0.db",
            KelvoSerialization::ToJson(ReportSessionsData{{session("0", "e1"), session("0", "e2")}}), 0644));
        ASSERT_TRUE(writer.Write(round.dir / "sessionsCache_42.db",
                                 KelvoSerialization::ToJson(ReportSessionsData{{session("42", "e3")}}), 0644));
        // Lines without "try " count as saved, so Inspect demands these three sessions just like
        // those the child saves itself.
        std::ofstream(round.journal()) << "session e1\nsession e2\nsession e3\n";

        // A new program, not a fork: the servers' threads stay in this process.
        std::vector<std::string> env{std::string(CHILD) + "=" + std::to_string(round.number) + ";" +
                                     round.dir.string() + ";" + resourceDir.str() + ";" + round.journal() + ";" +
                                     std::to_string(round.faultAt) + ";" + (round.kill ? "kill" : "fail")};
        // Drops inherited variables that begin with the child's name, so that the value built
        // above is the one getenv finds.
        for (char** e = environ; *e != nullptr; ++e)
            if (!std::string_view(*e).starts_with(CHILD)) env.emplace_back(*e);
        std::vector<char*> envp;
        // These pointers lead into the strings of env, which must not grow or change from here
        // until the spawn.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // On Linux this path names the running program, so the child is this same test binary.
        std::string program = "/proc/self/exe";
        std::string filter = std::string("--gtest_filter=") + CHILD_TEST;
        char* argv[] = {program.data(), filter.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, round.output().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Has to follow the open: it copies whatever descriptor 1 is at that moment, which sends
        // both streams to the log file.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        ASSERT_EQ(posix_spawn(&round.pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }

    void Finish(const Round& round) {
        SCOPED_TRACE(round.Name());
        int status = 0;
        ASSERT_EQ(::waitpid(round.pid, &status, 0), round.pid);
        const auto lines = Lines(round.journal());
        const bool done = !lines.empty() && lines.back().starts_with("done ");
        const int expected = round.kill && !done ? CrashSequence::KILLED : 0;
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == expected) << "status " << status << "\n"
                                                                          << Output(round);
        std::vector<std::string> uploaded;
        for (const auto& report : RequestsTo(REPORT))
            for (const auto& tag : Tags(FormValue(report.body, "game_sessions"), round.number)) uploaded.push_back(tag);
        if (!round.failTheNextStart) {
            Inspect(round.dir, lines, uploaded);
            return;
        }
        // Until a start makes fewer calls than the one that was to fail.
        for (int call = 1;; ++call) {
            SCOPED_TRACE("then EIO at storage call " + std::to_string(call) + " of the next start");
            const auto copy = round.dir.string() + "-next-" + std::to_string(call);
            std::filesystem::copy(round.dir, copy, std::filesystem::copy_options::recursive);
            const int calls = CrashSequence::NextStart(copy, resourceDir.path(), call);
            Inspect(copy, lines, uploaded);
            if (calls < call) break;
        }
    }

    static std::string Output(const Round& round) {
        std::ifstream in(round.output());
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A fresh engine on the directory, as the next start of the app: every file reads,
    // nothing is left over, nothing saved is missing, no session is there twice.
    void Inspect(const std::filesystem::path& dir, const std::vector<std::string>& journal,
                 const std::vector<std::string>& uploaded) {
        Platform::Engine next(Platform::EngineConfig{dir, resourceDir.path()});
        Testing::LogCapture lines(next.log());
        (void)next.preferences();
        std::map<std::string, std::vector<std::string>> sessionFiles;
        // The scan follows the engine's start and the reading of the preferences, so what it sees
        // is the state after those steps but before the claim below.
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const auto name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            EXPECT_FALSE(name.ends_with(".unreadable")) << name;
            const auto read = Platform::FileReader::ReadAll(entry.path());
            ASSERT_TRUE(read) << name;
            if (name.starts_with("sessionsCache_")) sessionFiles[name] = Tags(read.bytes);
            if (name.starts_with("gameSave_")) {
                EXPECT_TRUE(KelvoSerialization::TryFromJson<GameData>(read.bytes)) << name;
            }
            if (name == "cache.txt") {
                EXPECT_TRUE((KelvoSerialization::TryFromJson<std::map<std::string, std::string>>(read.bytes))) << name;
            }
        }
        EXPECT_TRUE(lines.Lines().empty()) << lines.Lines().front().text;  // the preferences read
        // A default session must not already be in the player's file as well. A file that does not
        // exist counts as an empty list here.
        for (const auto& tag : sessionFiles["sessionsCache_0.db"])
            EXPECT_THAT(sessionFiles["sessionsCache_42.db"], ::testing::Not(::testing::Contains(tag))) << tag;

        // The next start of the logged-in player finishes whatever claim was begun.
        PimApp::SetPlayerData(PimApp::PlayerData(CrashSequence::PLAYER, "ana"));
        PimSaveCache::ClaimDefaultUserSessions(CrashSequence::PLAYER);
        const auto file = [&](const char* name) {
            return next.storage().ReadAllText(next.storage().persistentDataPath() + name);
        };
        // The claim's side file has to be gone once a claim has completed.
        EXPECT_FALSE(file("/sessionsCache_42.db.claimed"));
        // A multiset keeps repeated tags, so a session stored twice, in one file or across both,
        // is counted as 2.
        std::multiset<std::string> kept;
        for (const auto* name : {"/sessionsCache_0.db", "/sessionsCache_42.db"})
            if (auto text = file(name))
                for (const auto& tag : Tags(*text)) kept.insert(tag);
        for (const auto& tag : kept) EXPECT_EQ(kept.count(tag), 1u) << tag << " is there twice";

        // Of every value: the last one saved, and what was tried after it (a step whose last
        // call failed may have written it all the same); none while nothing was saved.
        std::map<std::string, std::set<std::string>> allowed;
        for (const auto& line : journal) {
            if (line.starts_with("done ")) continue;
            const bool tried = line.starts_with("try ");
            const auto entry = tried ? line.substr(4) : line;
            const auto kind = entry.substr(0, entry.find(' '));
            const auto what = entry.substr(entry.find(' ') + 1);
            if (kind == "session") {
                // A saved session may be on disk or already uploaded, but not lost. For one that
                // was merely tried, either outcome is accepted.
                const bool there = kept.contains(what) || std::count(uploaded.begin(), uploaded.end(), what) > 0;
                if (!tried) {
                    EXPECT_TRUE(there) << "session " << what << " was saved and is gone";
                }
                continue;
            }
            const auto key = kind + " " + what.substr(0, what.find('='));
            if (!allowed.contains(key)) allowed[key] = {"<none>"};
            if (!tried) allowed[key].clear();
            allowed[key].insert(what.substr(what.find('=') + 1));
        }
        for (const auto& [key, values] : allowed) {
            const auto name = key.substr(key.find(' ') + 1);
            std::string value;
            if (key.starts_with("save ")) {
                const auto text = file(name.c_str());
                value = text ? KelvoSerialization::TryFromJson<GameData>(*text)->game_data : "<none>";
            } else if (key.starts_with("pref ")) {
                value = next.preferences().GetString(name, "<none>");
            } else {
                value = Kelvo::Framework::Managers::PimCache::GetString(name, "<none>");
            }
            EXPECT_TRUE(values.contains(value)) << key << " is " << value;
        }
    }

    int _rounds = 0;
};

TEST_F(CrashConsistency, AProcessEndedAtAnyStorageCallLeavesEveryFileWholeAndEverySessionOnce) {
    const int calls = CallsOfTheWholeSequence();
    // Guards against a sequence that stopped early or hardly touched the storage, where the loop
    // below would prove little.
    ASSERT_GT(calls, 20);
    std::vector<std::pair<int, bool>> kills;
    for (int call = 1; call <= calls; ++call) kills.emplace_back(call, true);
    Run(kills);
}

// Unlike a killed child, this one goes on after the failed call, so later steps run on top of
// whatever the error left behind.
TEST_F(CrashConsistency, AnIoErrorAtAnyStorageCallLosesNothingSavedAndDuplicatesNothing) {
    const int calls = CallsOfTheWholeSequence();
    ASSERT_GT(calls, 20);
    std::vector<std::pair<int, bool>> errors;
    for (int call = 1; call <= calls; ++call) errors.emplace_back(call, false);
    Run(errors);
}

TEST_F(CrashConsistency, AKillAndThenAnIoErrorAtAnyCallOfTheNextStartLoseNothingAndDuplicateNothing) {
    const int calls = CallsOfTheWholeSequence();
    ASSERT_GT(calls, 20);
    std::vector<std::pair<int, bool>> kills;
    for (int call = 1; call <= calls; ++call) kills.emplace_back(call, true);
    Run(kills, true);
}

// The child: runs only when the tests above start this program for it.
TEST(CrashConsistencyChild, RunsTheSequenceWhenTheCrashTestStartsIt) {
    const char* asked = std::getenv(CHILD);
    // In an ordinary run of all tests the variable is unset, and the sequence must not run without
    // a directory prepared for it.
    if (asked == nullptr) GTEST_SKIP() << "started by CrashConsistency only";
    std::vector<std::string> parts;
    std::string part;
    for (std::istringstream in(asked); std::getline(in, part, ';');) parts.push_back(part);
    // The order is number, data directory, resource directory, journal, fault call and mode, as
    // Start joins them. A path containing a semicolon would yield more parts and stop here.
    ASSERT_EQ(parts.size(), 6u);
    CrashSequence::Run({std::stoi(parts[0]), parts[1], parts[2], parts[3], std::stoi(parts[4]), parts[5] == "kill"});
}

}  // namespace
