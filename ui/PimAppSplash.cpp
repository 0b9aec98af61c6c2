/*
 * Runs the opening animation as two tasks side by side, one for the wiper, sounds and fades and
 * one for the caption. Counted from the start, the sounds come at about 0.5 s and 1.46 s, the
 * caption fades in from 1.5 s to 2.5 s, and the fade to black begins at about 4.46 s. The main
 * task ends the splash.
 */
#include "ui/PimAppSplash.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/RectTransform.h"

namespace Kelvo::Framework::UI {

void PimAppSplash::OnSceneStart() {
    StartTask(MainAnimation());
    StartTask(CaptionFade());
}

Platform::Task PimAppSplash::MainAnimation() {
    // Started without waiting, so the wiper's times count from the same moment as the fade-in.
    StartTask(Fade(false));
    SetWiperLeftEdge(0.0f);
    co_await Platform::Seconds{0.5f};
    PlaySound(gameObject());
    co_await Platform::Seconds{0.14f};
    SetWiperLeftEdge(170.0f);
    co_await Platform::Seconds{0.49f};
    SetWiperLeftEdge(311.0f);
    co_await Platform::Seconds{0.33f};
    if (wiper) wiper->gameObject().SetActive(false);
    if (fader) PlaySound(fader->gameObject());
    co_await Platform::Seconds{3.0f};
    // Awaited, so donePlaying is set only once the fade is over.
    co_await Fade(true);
    donePlaying = true;
    gameObject().SetActive(false);
}

Platform::Task PimAppSplash::Fade(bool toBlack) {
    // Growing by twice the frame time, t gets from 0 to 1 in half a second.
    for (float t = 0.0f; t <= 1.0f; t += 2.0f * engine().time().deltaTime) {
        if (fader) fader->color = Platform::Color::Black(toBlack ? t : 1.0f - t);
        co_await Platform::NextFrame{};
    }
}

Platform::Task PimAppSplash::CaptionFade() {
    if (text) text->color = CAPTION_COLOR.WithAlpha(0.0f);
    co_await Platform::Seconds{1.5f};
    for (float t = 0.0f; t <= 1.0f; t += engine().time().deltaTime) {
        if (text) text->color = CAPTION_COLOR.WithAlpha(t);
        co_await Platform::NextFrame{};
    }
    if (text) text->color = CAPTION_COLOR;
}

void PimAppSplash::SetWiperLeftEdge(float offset) const {
    if (!wiper) return;
    if (auto* rect = wiper->gameObject().GetComponent<Platform::Toolkit::RectTransform>())
        rect->offsetMin = {offset, 0.0f};
}

void PimAppSplash::PlaySound(const Platform::GameObject& object) const {
    if (auto* source = object.GetComponent<Platform::AudioSource>()) source->Play();
}

}  // namespace Kelvo::Framework::UI
