#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/Text.h"

namespace Kelvo::Framework::UI {

// The platform's opening animation, played once when the first scene starts: a fade in
// from black, a wiper moving aside in two steps with two sounds, the caption fading in, a
// pause and a fade to black; then donePlaying is set and the splash hides itself. The
// splash's own object carries the first sound's audio source, the fader's the second's.
class PimAppSplash : public Platform::Behaviour {
public:
    static constexpr Platform::Color CAPTION_COLOR{212.0f / 255.0f, 0.0f, 150.0f / 255.0f, 1.0f};

    Platform::Ref<Platform::Toolkit::Image> wiper;
    Platform::Ref<Platform::Toolkit::Text> text;
    Platform::Ref<Platform::Toolkit::Image> fader;
    bool donePlaying = false;

    void OnSceneStart() override;

private:
    Platform::Task MainAnimation();
    Platform::Task Fade(bool toBlack);
    Platform::Task CaptionFade();
    void SetWiperLeftEdge(float offset) const;
    void PlaySound(const Platform::GameObject& object) const;
};

}  // namespace Kelvo::Framework::UI
