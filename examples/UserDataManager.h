#pragma once

#include "examples/GameProgress.h"
#include "platform/engine/Behaviour.h"

#include <optional>
#include <string>

namespace PimAppExamples {

// How a game uses the platform layer's saves: once the layer is initialized it loads
// the best copy of its progress, then shows the trophies panel and waits until it closes.
class UserDataManager : public Platform::Behaviour {
public:
    GameProgress gameProgress;

    // Loaded once in this run.
    [[nodiscard]] static bool& initialized();

    void OnSceneStart() override;
    void Save();
    void Load();
    void LoadDelegate(const std::optional<std::string>& serializedGameProgress);

private:
    Platform::Task StartUp();
};

}  // namespace PimAppExamples
