#pragma once

#include "platform/engine/Behaviour.h"

namespace Platform::Toolkit {

// Stacks the active children of its object from the top down, in child order, each as wide
// as the object and as high as its layout element prefers; the object's height grows to
// hold them. Runs every frame, so added, removed and reordered children take their places.
class VerticalLayoutGroup : public Behaviour {
public:
    float spacing = 0.0f;
    float padding = 0.0f;

    void OnFrame() override { Arrange(); }
    void Arrange();
};

}  // namespace Platform::Toolkit
