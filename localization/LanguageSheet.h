#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvo::Framework::Localization {

// One sheet of one language: key to text, in the keys' order. One sorted vector rather
// than a node per entry: a sheet is filled once a switch and then only looked up.
class LanguageSheet {
public:
    using value_type = std::pair<std::string, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    [[nodiscard]] const_iterator begin() const noexcept { return _entries.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return _entries.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return _entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return _entries.empty(); }
    [[nodiscard]] const_iterator find(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != end(); }
    void clear() noexcept { _entries.clear(); }

    // Adds `entries` in their order: of entries with the same key, the last one stays.
    void Merge(std::vector<value_type> entries);

private:
    std::vector<value_type> _entries;
};

}  // namespace Kelvo::Framework::Localization
