#pragma once

#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

namespace Platform {
class Engine;
}

namespace Kelvo::Framework::Localization {

// Sends a named notification to every active root object of the loaded scenes and the
// behaviours below it; no receiver is required.
class SceneNotifier {
public:
    // One argument is passed on; none sends the notification without one; more than one
    // is an error: it is logged and the notification goes out without an argument.
    static void SendToRoots(Platform::Engine& engine, const std::string& message,
                            const std::vector<Platform::MessageArg>& arguments);
};

}  // namespace Kelvo::Framework::Localization
