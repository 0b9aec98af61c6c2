#pragma once

#include "platform/signal/Connection.h"

namespace Platform {
class Engine;
}

// Prints every line of the engine's log to standard output, with the time since the
// start, while it lives.
class LogPrinter {
public:
    explicit LogPrinter(Platform::Engine& engine);

private:
    Platform::Connection _sink;
};
