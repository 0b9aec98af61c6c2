/*
 * Registers PimCache with no fields, so a scene file names the component and sets nothing on it.
 */
#include "persistence/PersistenceComponents.h"

#include "persistence/PimCache.h"
#include "platform/prefab/TypeRegistration.h"

namespace Kelvo::Framework::Managers {

void RegisterPersistenceComponents(Platform::Prefab::ComponentRegistry& registry) {
    Platform::Prefab::Register<PimCache>(registry, "PimCache");
}

}  // namespace Kelvo::Framework::Managers
