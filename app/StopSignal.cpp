#include "app/StopSignal.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <csignal>
#include <string>

namespace StopSignal {

namespace {

volatile std::sig_atomic_t received = 0;
bool logged = false;

void OnStopSignal(int signal) { received = signal; }

}  // namespace

void Install() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a wait for the network or for a window event returns at once.
    for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

int ExitCode(Platform::Log& log) {
    const int signal = received;
    if (signal == 0) return 0;
    if (!logged) {
        log.Info(std::string("Stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
        logged = true;
    }
    return 128 + signal;
}

}  // namespace StopSignal
