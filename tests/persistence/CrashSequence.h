#pragma once

#include "records/SessionRecords.h"

#include <filesystem>
#include <string>

// The child's side of the crash test: a realistic run of the platform layer's storage
// (sessions of the default player, a game save, a preference, the key-value cache, a login
// and its claim, a flush, more play), each step that reported success noted in a journal
// outside the data directory. The storage's fault point counts every system call and, at
// call `faultAt`, either ends the process there (`kill`) or fails that one call with EIO.
struct CrashRun {
    int round = 0;  // the sessions' user agent names it
    std::filesystem::path dataDir;
    std::filesystem::path resourceDir;
    std::filesystem::path journal;
    int faultAt = 0;  // 0: none
    bool kill = true;
};

namespace CrashSequence {

// Exit status of a process that the fault point ended.
constexpr int KILLED = 77;

// Runs the sequence; the journal's last line is "done <calls>" when it ran to its end.
// Lines: "try <kind> <key>=<value>" before a step, the same without "try" once it was
// saved; "session <tag>" for a session saved.
void Run(const CrashRun& run);

// The next start of the app on a run's directory, in this process: the engine (its
// preferences' read), the key-value cache, the player's login and its claim, the game's
// save, the quit. The storage call `failAt` fails with EIO (0: none); answers how many
// storage calls the start made.
int NextStart(const std::filesystem::path& dataDir, const std::filesystem::path& resourceDir, int failAt);

// The player who logs in during the sequence.
constexpr const char* PLAYER = "42";

// A session of the sequence: its tag is the first line of its game information.
[[nodiscard]] Kelvo::Framework::Web::GameSessionData Session(const std::string& player, const std::string& tag,
                                                             int round);

}  // namespace CrashSequence
