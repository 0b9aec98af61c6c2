/*
 * Keeps each language's texts by key and answers from the current language at every call, so a
 * language may be selected before its texts are added.
 */
#include "platform/widgets/WidgetLocalization.h"

#include "platform/engine/Engine.h"

namespace Platform {

WidgetLocalization& WidgetLocalization::Of(Engine& engine) { return engine.services().Get<WidgetLocalization>(); }

void WidgetLocalization::AddLanguage(const std::string& name, std::map<std::string, std::string> texts) {
    if (!_known) _known.emplace();
    // Has to come before the assignment below, which creates the entry: adding a language again
    // replaces its texts but lists its name once.
    if (!_texts.contains(name)) _known->push_back(name);
    _texts[name] = std::move(texts);
}

void WidgetLocalization::SetLanguage(const std::string& name) {
    if (name == _language) return;
    // Stored before the signal goes out, so listeners calling Get read the new language.
    _language = name;
    _changed.Emit();
}

std::string WidgetLocalization::Get(const std::string& key) const {
    const auto language = _texts.find(_language);
    if (language == _texts.end()) return key;
    const auto text = language->second.find(key);
    return text == language->second.end() ? key : text->second;
}

bool WidgetLocalization::Has(const std::string& key) const {
    const auto language = _texts.find(_language);
    return language != _texts.end() && language->second.contains(key);
}

}  // namespace Platform
