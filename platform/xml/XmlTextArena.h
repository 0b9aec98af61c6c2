#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform::Xml {

// Room for the texts a reader had to decode. What it keeps never moves, so a view into
// it lives as long as the arena does; its blocks are few, not one a text.
class XmlTextArena {
public:
    [[nodiscard]] std::string_view Keep(std::string_view text);

private:
    static constexpr std::size_t FIRST_BLOCK_SIZE = 256;
    static constexpr std::size_t MAX_BLOCK_SIZE = 16384;

    std::vector<std::unique_ptr<char[]>> _blocks;
    char* _free = nullptr;
    std::size_t _left = 0;
};

}  // namespace Platform::Xml
