/*
 * Instantiates the scene file "scenes/First" with the app's components and ignores what the call
 * returns.
 */
#include "app/FirstScene.h"

#include "app/AppComponents.h"
#include "platform/prefab/SceneFile.h"

namespace PimAppContent {

void BuildFirstScene(Platform::Engine& engine) {
    (void)Platform::Prefab::Instantiate(engine, AppComponents(), "scenes/First");
}

}  // namespace PimAppContent
