#pragma once

#include "platform/signal/Signal.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class Engine;

// The widget package's own label localization: the names of the languages it knows
// (there may be no list at all), the current one, and each language's texts by key.
class WidgetLocalization {
public:
    explicit WidgetLocalization(Engine& /*engine*/) {}
    [[nodiscard]] static WidgetLocalization& Of(Engine& engine);

    [[nodiscard]] const std::optional<std::vector<std::string>>& knownLanguages() const noexcept { return _known; }
    // A language's texts; its name joins the list of known languages.
    void AddLanguage(const std::string& name, std::map<std::string, std::string> texts);

    [[nodiscard]] const std::string& language() const noexcept { return _language; }
    // Listeners hear every change of name.
    void SetLanguage(const std::string& name);
    [[nodiscard]] Signal<>& changed() noexcept { return _changed; }

    // The current language's text of `key`; the key itself when it has none.
    [[nodiscard]] std::string Get(const std::string& key) const;
    [[nodiscard]] bool Has(const std::string& key) const;

private:
    std::optional<std::vector<std::string>> _known;
    std::map<std::string, std::map<std::string, std::string>> _texts;
    std::string _language;
    Signal<> _changed;
};

}  // namespace Platform
