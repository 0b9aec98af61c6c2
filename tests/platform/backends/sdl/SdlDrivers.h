#pragma once

#include <cstdlib>

namespace Testing {

// SDL without hardware: the offscreen window driver and the dummy sound driver, chosen
// before SDL starts anything.
inline void UseSdlDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace Testing
