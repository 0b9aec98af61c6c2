/*
 * Broadcasts a message to the active root objects, working from a list of references taken before
 * the first receiver runs, so receivers may change the scene meanwhile.
 */
#include "localization/SceneNotifier.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace Kelvo::Framework::Localization {

void SceneNotifier::SendToRoots(Platform::Engine& engine, const std::string& message,
                                const std::vector<Platform::MessageArg>& arguments) {
    // Stays empty when there is no argument or too many.
    Platform::MessageArg argument;
    if (arguments.size() == 1) {
        argument = arguments.front();
    } else if (arguments.size() > 1) {
        engine.log().Error("We cannot pass more than one argument currently!");
    }
    // A receiver may load a scene, which destroys roots at once outside a frame.
    std::vector<Platform::Ref<Platform::GameObject>> roots;
    for (auto* root : engine.rootObjects()) roots.emplace_back(root);
    for (const auto& root : roots)
        if (auto* object = root.Get(); object != nullptr && object->activeSelf())
            object->BroadcastMessage(message, argument);
}

}  // namespace Kelvo::Framework::Localization
