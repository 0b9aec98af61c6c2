// The headless main job: the first scene with the splash, then the game's scene played
// for a scripted minute on the null devices, printing every log line as it comes.
#include "app/PlayMinute.h"
#include "app/PlaySplash.h"
#include "platform/engine/Engine.h"

int main() {
    Platform::Engine engine;
    PlaySplash(engine);
    return PlayMinute(engine);
}
