/*
 * Finds or adds the holder component on the button's object and stores the new press connection in
 * it.
 */
#include "engagement/RecommendationPressAction.h"

#include "platform/engine/GameObject.h"

namespace Kelvo::Framework::Managers {

void RecommendationPressAction::Set(Platform::Toolkit::Button& button, std::function<void()> action) {
    auto& object = button.gameObject();
    auto* holder = object.GetComponent<RecommendationPressAction>();
    if (holder == nullptr) holder = &object.AddComponent<RecommendationPressAction>();
    // Overwriting the stored connection is what replaces the previous fill's action.
    holder->_action = button.onClick.Connect(std::move(action));
}

}  // namespace Kelvo::Framework::Managers
