#pragma once

#include "platform/engine/Behaviour.h"

#include <string>
#include <vector>

namespace Testing {

// Notes the app's lifecycle ("pause", "resume", "quit") into a journal that outlives it.
class LifecycleJournal : public Platform::Behaviour {
public:
    explicit LifecycleJournal(std::vector<std::string>& seen) : _seen(seen) {}
    void OnAppPause(bool paused) override { _seen.push_back(paused ? "pause" : "resume"); }
    void OnAppQuit() override { _seen.push_back("quit"); }

private:
    std::vector<std::string>& _seen;
};

}  // namespace Testing
