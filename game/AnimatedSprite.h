#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/SpriteWidget.h"

#include <string>
#include <vector>

// Flips the sprite widget on its object through `SpriteNames` in the order `Frames`
// gives, at `FPS` frames per second of scaled time, at most one change per frame.
class AnimatedSprite : public Platform::Behaviour {
public:
    std::vector<std::string> SpriteNames;
    std::vector<int> Frames;
    bool PlayOnStart = false;
    bool Loop = true;
    int FPS = 30;
    bool PixelPerfect = true;

    void Play();
    void Stop();
    // True lets the animation advance, false holds it.
    void Pause(bool pause) { _active = pause; }

    [[nodiscard]] bool IsValid() const;
    [[nodiscard]] bool active() const noexcept { return _active; }
    [[nodiscard]] int position() const noexcept { return _position; }

    void OnSceneStart() override;
    void OnFrame() override;

private:
    void ShowFrame(int position);

    int _position = 0;
    float _delta = 0.0f;
    float _rate = 0.0f;
    bool _active = false;
    Platform::Ref<Platform::SpriteWidget> _uiSprite;
};
