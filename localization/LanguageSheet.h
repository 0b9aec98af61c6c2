#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvo::Framework::Localization {

// One sheet of one language: key to text, in the keys' order. One sorted vector rather
// than a node per entry, and the texts are views into memory the sheet keeps (its copy
// of the document, where a text needed no decoding): a sheet is filled once a switch
// and then only looked up. Moved, never copied, so the views stay where they point.
class LanguageSheet {
public:
    using value_type = std::pair<std::string, std::string_view>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;
    using Memory = std::vector<std::unique_ptr<char[]>>;

    LanguageSheet() = default;
    LanguageSheet(LanguageSheet&&) noexcept = default;
    LanguageSheet& operator=(LanguageSheet&&) noexcept = default;
    LanguageSheet(const LanguageSheet&) = delete;
    LanguageSheet& operator=(const LanguageSheet&) = delete;
    ~LanguageSheet() = default;

    [[nodiscard]] const_iterator begin() const noexcept { return _entries.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return _entries.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return _entries.size(); }
    [[nodiscard]] bool empty() const noexcept { return _entries.empty(); }
    [[nodiscard]] const_iterator find(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != end(); }
    void clear() noexcept;

    // Adds `entries` in their order: of entries with the same key, the last one stays.
    // Their texts lie in `memory` (or outlive the sheet), which the sheet keeps.
    void Merge(std::vector<value_type> entries, Memory memory = {});

private:
    std::vector<value_type> _entries;
    Memory _memory;
};

}  // namespace Kelvo::Framework::Localization
