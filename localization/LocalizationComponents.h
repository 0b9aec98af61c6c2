#pragma once

namespace Platform::Prefab {
class ComponentRegistry;
}

namespace Kelvo::Framework::Localization {

// Localized labels as scene files name them: a key is refused unless its sheet (the
// default one when none is given) has it in the current language.
void RegisterLocalizationComponents(Platform::Prefab::ComponentRegistry& registry);

}  // namespace Kelvo::Framework::Localization
