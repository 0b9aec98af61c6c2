/*
 * Starts a task that looks once a frame whether PimApp is initialized, then loads the scene at
 * nextSceneIndex.
 */
#include "game/NextSceneLoader.h"

#include "core/PimApp.h"
#include "platform/engine/Engine.h"

using Kelvo::Framework::Managers::PimApp;
using namespace Platform;

void NextSceneLoader::OnSceneStart() { StartTask(LoadWhenInitialized()); }

Task NextSceneLoader::LoadWhenInitialized() {
    while (!PimApp::isInitialized()) co_await NextFrame{};
    engine().LoadScene(nextSceneIndex);
}
