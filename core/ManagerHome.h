#pragma once

#include "core/RunScoped.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Kelvo::Framework::Utils {

// Where the singletons' accessors hang the managers they make: below the app manager's
// object, which survives every scene load, so loading the game's scene ends none of their
// tasks. None until an app manager is bound (and once it is gone): then at the scene's root.
class ManagerHome {
public:
    [[nodiscard]] static Platform::GameObject* object() { return Home().Get(); }
    static void Set(Platform::GameObject& object) { Home().Reset(&object); }

private:
    static Platform::Ref<Platform::GameObject>& Home() { return RunScoped<Platform::Ref<Platform::GameObject>>(); }
};

}  // namespace Kelvo::Framework::Utils
