/*
 * Registers KelvoLocalize for scene files and checks its key against the language current at that
 * moment, before the setter that Key returns stores it in the component.
 */
#include "localization/LocalizationComponents.h"

#include "localization/KelvoLanguage.h"
#include "localization/KelvoLocalize.h"
#include "platform/prefab/TypeRegistration.h"

namespace Kelvo::Framework::Localization {

namespace {

using Platform::Json::Value;
using Platform::Prefab::ComponentType;
using Platform::Prefab::FieldContext;

ComponentType::Setter Key(const FieldContext& context) {
    Platform::Prefab::Expect(context.value(), Value::Kind::String, context.origin());
    const std::string key = context.value().AsString();
    // The key can only be checked together with its sheet, so the neighbouring field is read here
    // too; a missing or non-string value counts as no sheet.
    const Value* sheetValue = context.Sibling("sheet");
    const std::string sheet =
        sheetValue != nullptr && sheetValue->Is(Value::Kind::String) ? sheetValue->AsString() : std::string();
    // An empty key passes without a lookup.
    if (!key.empty() && !(sheet.empty() ? KelvoLanguage::Has(key) : KelvoLanguage::Has(key, sheet)))
        throw context.origin().Error("no entry '" + key + "' in the sheet '" + (sheet.empty() ? "(default)" : sheet) +
                                     "' of " + LanguageCodeName(KelvoLanguage::CurrentLanguage()));
    // The setter holds its own copy of the key, and its cast relies on Key being registered for
    // KelvoLocalize alone.
    return [key](Platform::Component& component, const Platform::Prefab::BuiltObjects&) {
        static_cast<KelvoLocalize&>(component).key = key;
    };
}

}  // namespace

void RegisterLocalizationComponents(Platform::Prefab::ComponentRegistry& registry) {
    Platform::Prefab::Register<KelvoLocalize>(registry, "KelvoLocalize")
        .Custom("key", Key)
        .Field("sheet", &KelvoLocalize::sheet);
}

}  // namespace Kelvo::Framework::Localization
