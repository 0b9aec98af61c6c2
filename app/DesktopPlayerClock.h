#pragma once

#include "platform/signal/Signal.h"

namespace Platform {
class Engine;
}

// The desktop player's time. Each frame steps the engine by the real time since the last
// one (a stall counts as LONGEST_FRAME at most). In the background the app is suspended as
// a phone suspends it: the pause notification goes out, then `suspension` tells the
// devices (speakers paused, capture stopped), and no frame is stepped, so neither scaled
// nor unscaled time runs. Coming back tells the devices, sends the resume, and the next
// frame goes on where the last one stopped.
class DesktopPlayerClock {
public:
    explicit DesktopPlayerClock(Platform::Engine& engine) : _engine(engine) {}

    // True when the app is suspended, false when it comes back.
    [[nodiscard]] Platform::Signal<bool>& suspension() noexcept { return _suspension; }
    [[nodiscard]] bool IsSuspended() const noexcept { return _suspended; }

    // `now`: real seconds on any steady clock.
    void SetInBackground(bool background, double now);
    // False, stepping nothing, while suspended.
    bool Step(double now);

    static constexpr double LONGEST_FRAME = 0.1;

private:
    Platform::Engine& _engine;
    Platform::Signal<bool> _suspension;
    bool _suspended = false;
    bool _started = false;
    double _last = 0.0;
};
