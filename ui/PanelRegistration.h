#pragma once

#include "platform/prefab/TypeRegistration.h"
#include "ui/PanelBase.h"

#include <string>

namespace Kelvo::Framework::UI {

// Registers a panel with what every panel has: whether it starts hidden, its opening and
// closing sounds, and Show and Hide for a control to call.
template <class P>
Platform::Prefab::TypeRegistration<P> AddPanel(Platform::Prefab::ComponentRegistry& registry, std::string name) {
    auto type = Platform::Prefab::Register<P>(registry, std::move(name));
    type.Field("startsHidden", &PanelBase::startsHidden)
        .Field("showAudioCLip", &PanelBase::showAudioCLip)
        .Field("hideAudioClip", &PanelBase::hideAudioClip)
        .template OperationWith<float>("Show", [](P& panel, float delay) { panel.PanelBase::Show(delay); })
        .Operation("Hide", [](P& panel) { panel.Hide(); });
    return type;
}

}  // namespace Kelvo::Framework::UI
