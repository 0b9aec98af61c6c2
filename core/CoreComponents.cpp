#include "core/CoreComponents.h"

#include "core/PimApp.h"
#include "core/PimDebug.h"
#include "platform/prefab/TypeRegistration.h"

namespace Kelvo::Framework::Managers {

using Platform::Prefab::PictureKind;
using Platform::Prefab::Register;

void RegisterCoreComponents(Platform::Prefab::ComponentRegistry& registry) {
    Register<PimApp>(registry, "PimApp")
        .Field("gameID", &PimApp::gameID)
        .Field("debug", &PimApp::debug)
        .Field("icon", &PimApp::icon, PictureKind{})
        .Field("buildVersion", &PimApp::buildVersion);
    Register<PimDebug>(registry, "PimDebug")
        .Field("maxLines", &PimDebug::maxLines)
        .Field("debugTextTemplate", &PimDebug::debugTextTemplate)
        .Field("scrollView", &PimDebug::scrollView)
        .Field("content", &PimDebug::content);
}

}  // namespace Kelvo::Framework::Managers
