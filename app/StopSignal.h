#pragma once

namespace Platform {
class Log;
}

// SIGINT and SIGTERM end a run of the app as closing its window does: the players look
// every frame, and the app quits, storing the stretch of play that is open. SDL is kept
// from taking the signals over for its own quit event, which a run without a window
// never reads.
namespace StopSignal {

// Before anything else of SDL starts.
void Install();

// 0 until a stop signal has come; then, logging which the first time, the run's exit
// code: 128 + the signal, as a shell reports a process the signal ended.
[[nodiscard]] int ExitCode(Platform::Log& log);

}  // namespace StopSignal
