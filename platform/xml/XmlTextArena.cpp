#include "platform/xml/XmlTextArena.h"

#include <algorithm>
#include <cstring>

namespace Platform::Xml {

std::string_view XmlTextArena::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > _left) {
        // Small first: most documents decode little, and a large block costs the allocator more.
        const std::size_t size = std::max(std::min(MAX_BLOCK_SIZE, FIRST_BLOCK_SIZE << _blocks.size()), text.size());
        _blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        _free = _blocks.back().get();
        _left = size;
    }
    char* kept = _free;
    std::memcpy(kept, text.data(), text.size());
    _free += text.size();
    _left -= text.size();
    return {kept, text.size()};
}

}  // namespace Platform::Xml
