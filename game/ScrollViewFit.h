#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/widgets/ScrollView.h"

// Fits the scroll view on its object to the screen, whatever its width: as large as the
// screen and centred on it, its content's left edge at the view's left edge when not
// scrolled. A wider screen shows more of the content, a narrower one less; the scroll
// stays where it was, within the new bounds.
class ScrollViewFit : public Platform::Behaviour {
public:
    Platform::Ref<Platform::GameObject> content;

    // From its creation on, so that a tap in the scene's first frame finds the picture in place.
    void OnCreated() override { Fit(); }
    void OnSceneStart() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit();

    int _width = 0;
    int _height = 0;
    Platform::Ref<Platform::GameObject> _fitted;  // the content placed for that size
};
