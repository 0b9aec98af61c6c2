#include "platform/prefab/ComponentType.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/InputField.h"

#include <gmock/gmock.h>

namespace {

using Platform::Prefab::ComponentType;
namespace Toolkit = Platform::Toolkit;

// The answer for a pair of types is found once and then kept: asked again, in either
// order and from either form, every pair still gives what the types say.
TEST(ComponentTypeTest, IsAPublicBaseAnsweredAlikeHoweverOftenAndInWhateverOrder) {
    const auto image = ComponentType::Of<Toolkit::Image>("Image");
    const auto button = ComponentType::Of<Toolkit::Button>("Button");
    const auto field = ComponentType::Of<Toolkit::InputField>("InputField");
    const auto selectable = ComponentType::Of<Toolkit::Selectable>("Selectable");
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(image.Is<Toolkit::Image>());
        EXPECT_TRUE(image.Is<Toolkit::Graphic>());
        EXPECT_TRUE(image.Is<Platform::Component>());
        EXPECT_FALSE(image.Is<Platform::Behaviour>());
        EXPECT_TRUE(button.Is<Platform::Behaviour>());
        EXPECT_TRUE(button.Is<Toolkit::IPointerClickHandler>());
        EXPECT_FALSE(button.Is<Toolkit::InputField>());
        EXPECT_TRUE(field.DerivesFrom(selectable));
        EXPECT_FALSE(selectable.DerivesFrom(field));
        EXPECT_TRUE(button.DerivesFrom(selectable));
        EXPECT_FALSE(button.DerivesFrom(field));
        EXPECT_FALSE(image.DerivesFrom(selectable));
        EXPECT_TRUE(field.DerivesFrom(field));
    }
}

}  // namespace
