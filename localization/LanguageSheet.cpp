/*
 * Holds a sheet as a vector sorted by key, without duplicates, which lets find use binary search.
 * Merge restores that order for old and new entries together and takes over the memory behind the
 * new texts.
 */
#include "localization/LanguageSheet.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace Kelvo::Framework::Localization {

LanguageSheet::const_iterator LanguageSheet::find(std::string_view key) const {
    const auto at =
        std::lower_bound(_entries.begin(), _entries.end(), key,
                         [](const value_type& entry, std::string_view wanted) { return entry.first < wanted; });
    // The search stops at the first key not less than the wanted one, which may be a greater key,
    // hence the comparison.
    return at != _entries.end() && at->first == key ? at : _entries.end();
}

void LanguageSheet::clear() noexcept {
    _entries.clear();
    _memory.clear();
}

void LanguageSheet::Merge(std::vector<value_type> entries, Memory memory) {
    // Only the owning pointers move; the character blocks stay put, so existing views remain
    // valid.
    std::move(memory.begin(), memory.end(), std::back_inserter(_memory));
    if (!_entries.empty()) {
        // Old entries go in front, so a new entry with the same key comes later and wins.
        std::move(entries.begin(), entries.end(), std::back_inserter(_entries));
        entries = std::exchange(_entries, {});
    }
    // The places are sorted, not the entries: a stable sort keeps the later of equal keys
    // last in its run, and that one is kept.
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return entries[a].first < entries[b].first; });
    _entries.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With keys b, a, b the order is 1, 0, 2: place 0 is skipped because place 2 has the same
        // key, leaving a and the second b.
        if (i + 1 < order.size() && entries[order[i + 1]].first == entries[order[i]].first) continue;
        _entries.push_back(std::move(entries[order[i]]));
    }
}

}  // namespace Kelvo::Framework::Localization
