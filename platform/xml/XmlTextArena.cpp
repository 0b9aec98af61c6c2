#include "platform/xml/XmlTextArena.h"

#include <algorithm>
#include <cstring>

namespace Platform::Xml {

std::string_view XmlTextArena::Keep(std::string_view text) {
    if (text.empty()) return {};
    if (text.size() > _left) {
        const std::size_t size = std::max(BLOCK_SIZE, text.size());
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
