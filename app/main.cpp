// The headless main job: the game's scene played for a scripted minute on the null
// devices, printing every log line as it comes. The start-up scene of the platform layer
// will stand at build index 0 in front of it, its scene loader moving on to the game.
#include "app/PlayMinute.h"
#include "platform/engine/Engine.h"

int main() {
    Platform::Engine engine;
    return PlayMinute(engine);
}
