/*
 * Builds the one registry that links component names in scene files to C++ types. Each folder
 * contributes its components through its own Register function, and the start-up road and the UI
 * root are added here directly. AppComponents() assembles the whole on its first call and hands
 * out that same registry from then on, so a component missing from Everything() is not among those
 * it offers.
 */
#include "app/AppComponents.h"

#include "accounts/AccountComponents.h"
#include "accounts/ActiveSessionPanel.h"
#include "accounts/LoginPanel.h"
#include "accounts/PasswordResetPanel.h"
#include "app/StartUpRoad.h"
#include "catalog/CatalogComponents.h"
#include "catalog/TermsAndPrivacyPanel.h"
#include "core/CoreComponents.h"
#include "engagement/EngagementComponents.h"
#include "engagement/GameRecommendationsPanel.h"
#include "engagement/GameRecommendationsReceived.h"
#include "engagement/TrophiesPanel.h"
#include "engagement/VersionUpdatePanel.h"
#include "game/GameComponents.h"
#include "localization/LocalizationComponents.h"
#include "persistence/PersistenceComponents.h"
#include "platform/prefab/DeviceComponents.h"
#include "platform/prefab/TypeRegistration.h"
#include "platform/toolkit/ToolkitComponents.h"
#include "platform/widgets/WidgetComponents.h"
#include "ui/AlertPanel.h"
#include "ui/ParentalGate.h"
#include "ui/PimAppSplash.h"
#include "ui/PimAppUI.h"
#include "ui/UiComponents.h"

namespace PimAppContent {

namespace {

using Kelvo::Framework::UI::PimAppUI;
using Platform::Prefab::ComponentRegistry;
using Platform::Prefab::Register;

// Fills a local registry and returns it by value; AppComponents() is its only caller and keeps the
// result. A new folder of components needs its call added here.
ComponentRegistry Everything() {
    ComponentRegistry registry;
    Platform::Prefab::RegisterDeviceComponents(registry);
    Platform::Toolkit::RegisterToolkitComponents(registry);
    Platform::RegisterWidgetComponents(registry);
    Kelvo::Framework::Managers::RegisterCoreComponents(registry);
    Kelvo::Framework::UI::RegisterUiComponents(registry);
    Kelvo::Framework::Localization::RegisterLocalizationComponents(registry);
    Kelvo::Framework::Managers::RegisterPersistenceComponents(registry);
    Kelvo::Framework::UI::RegisterEngagementComponents(registry);
    Kelvo::Framework::UI::RegisterCatalogComponents(registry);
    Kelvo::Framework::UI::RegisterAccountComponents(registry);
    RegisterGameComponents(registry);
    Register<Kelvo::Framework::Managers::StartUpRoad>(registry, "StartUpRoad");
    // Each entry pairs a field name with the member it sets. The names are plain strings that the
    // compiler cannot check against the members or the scenes, so a renamed member still needs the
    // old string unless the scenes change too. That includes odd spellings such as
    // "backdroundDimmer".
    Register<PimAppUI>(registry, "PimAppUI")
        .Field("activeEventSystem", &PimAppUI::activeEventSystem)
        .Field("activeSessionPanel", &PimAppUI::activeSessionPanel)
        .Field("loginPanel", &PimAppUI::loginPanel)
        .Field("registerPanel", &PimAppUI::registerPanel)
        .Field("privacyPolicyPanel", &PimAppUI::privacyPolicyPanel)
        .Field("resetPasswordPanel", &PimAppUI::resetPasswordPanel)
        .Field("gameRecommendationsReceived", &PimAppUI::gameRecommendationsReceived)
        .Field("gameRecommendationsPanel", &PimAppUI::gameRecommendationsPanel)
        .Field("versionUpdatePanel", &PimAppUI::versionUpdatePanel)
        .Field("trophiesPanel", &PimAppUI::trophiesPanel)
        .Field("alertPanel", &PimAppUI::alertPanel)
        .Field("parentalGate", &PimAppUI::parentalGate)
        .Field("splashScreen", &PimAppUI::splashScreen)
        .Field("backdroundDimmer", &PimAppUI::backdroundDimmer)
        .Field("accessIcon", &PimAppUI::accessIcon);
    return registry;
}

}  // namespace

const ComponentRegistry& AppComponents() {
    // A function-local static is initialized once, even if several threads make the first call
    // together, and lives until the program ends, so callers may keep the reference.
    static const ComponentRegistry registry = Everything();
    return registry;
}

}  // namespace PimAppContent
